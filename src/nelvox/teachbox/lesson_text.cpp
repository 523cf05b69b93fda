#include "nelvox/teachbox/lesson_text.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/files.h"

#include <utility>

namespace nelvox {
namespace {

constexpr auto notFound = std::string_view::npos;
constexpr std::string_view plainTags = R"(<U><\U><HOT><\HOT><NOTE><\NOTE>)";
constexpr std::string_view titleStart = "<U>";
constexpr std::string_view titleEnd = R"(<\U>)";

/// Where the last hot-word or image tag inside `tag` starts. It makes markup of every "<" before it too.
std::size_t lastHotOrImageTag(std::string_view tag)
{
    std::size_t last = notFound;
    for (std::size_t at = 0; at != notFound; at = tag.find('<', at + 1)) {
        const std::string_view rest = tag.substr(at);
        if (startsWithIgnoringCase(rest, "<HOT") || startsWithIgnoringCase(rest, "<IMAGE ID"))
            last = at;
    }
    return last;
}

/// `start` lies behind a key, so there is always a character before it.
std::size_t nextKey(std::string_view file, std::size_t start)
{
    for (std::size_t open = file.find('<', start); open != notFound; open = file.find('<', open + 1)) {
        if (file[open - 1] == '\\')
            continue;
        const std::size_t close = file.find('>', open);
        if (close == notFound)
            break;

        const std::string_view tag = file.substr(open, close - open);
        if (const std::size_t inner = lastHotOrImageTag(tag); inner != notFound)
            open += inner;
        else if (findIgnoringCase(plainTags, tag) == notFound)
            return open;
    }
    return file.size();
}

/// From the key's line end up to the next key, or empty with no data if there is no such key.
std::string_view wholeRecord(std::string_view file, std::string_view key)
{
    const std::size_t found = findIgnoringCase(file, key);
    if (found == notFound)
        return {};

    const std::string_view rest = dropCharacters(file.substr(found), characterCount(key) + crlf.size());
    const std::size_t start = file.size() - rest.size();
    return rest.substr(0, nextKey(file, start) - start);
}

void removeTitleTags(std::string& title)
{
    for (const std::string_view tag : {titleStart, titleEnd}) {
        // As a replacement would: what a removal joins is not looked at again.
        std::size_t from = 0;
        for (std::size_t at = 0;
             (at = findIgnoringCase(std::string_view(title).substr(from), tag)) != notFound;) {
            from += at;
            title.erase(from, tag.size());
        }
    }
}

void removeLeadingLineEnds(std::string& text)
{
    text.erase(0, text.find_first_not_of(crlf));
}

} // namespace

std::string_view lessonRecord(std::string_view file, std::string_view key)
{
    std::string_view body = wholeRecord(file, key);
    while (body.ends_with(crlf))
        body.remove_suffix(crlf.size());
    return body;
}

std::string_view tagInsideALine(std::string_view file, std::string_view key)
{
    const std::string_view body = wholeRecord(file, key);
    if (body.data() == nullptr)
        return {};
    const std::size_t open = body.data() - file.data() + body.size();
    if (open == file.size())
        return {};

    const std::string_view tag = file.substr(open, file.find('>', open) + 1 - open);
    const std::string_view before = file.substr(0, open);
    const std::string_view after = file.substr(open + tag.size());
    const bool standsAlone =
        before.substr(before.find_last_of(crlf) + 1).find_first_not_of(' ') == notFound &&
        after.substr(0, after.find_first_of(crlf)).find_first_not_of(' ') == notFound;
    return standsAlone && tag.find_first_of(crlf) == notFound ? std::string_view() : tag;
}

std::string readLessonText(const std::string& path)
{
    return lessonTextOf(readFile(path));
}

std::string lessonTextOf(std::string_view bytes)
{
    // Each record's text starts two characters after its key, and its lines break at CR LF.
    return withCrLfLineEnds(fromTextFile(bytes));
}

std::string mVariantPath(std::string cPath)
{
    ReplaceAll(cPath, "C.QTX", "M.QTX");
    return cPath;
}

PageText::PageText(std::string record, std::string topicTitle) : body(std::move(record))
{
    if (startsWithIgnoringCase(body, titleStart)) {
        title = NextToken(body, crlf);
        removeTitleTags(title);
        titleDiffers = title != topicTitle;
    } else {
        title = std::move(topicTitle);
    }

    if (!title.empty()) {
        removeLeadingLineEnds(title);
        removeLeadingLineEnds(body);
    }
    removeTitleTags(title);
    title = unescaped(std::move(title));
}

std::string missingText(std::string_view key)
{
    return "No text found: " + std::string(key);
}

std::string unescaped(std::string text)
{
    ReplaceAll(text, R"(\<)", "<");
    return text;
}

std::string escaped(std::string text)
{
    ReplaceAll(text, "<", R"(\<)");
    return text;
}

} // namespace nelvox
