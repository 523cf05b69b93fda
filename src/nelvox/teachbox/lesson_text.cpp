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
        else if (plainTags.find(tag) == notFound)
            return open;
    }
    return file.size();
}

void removeTitleTags(std::string& title)
{
    ReplaceAll(title, titleStart, "");
    ReplaceAll(title, titleEnd, "");
}

void removeLeadingLineEnds(std::string& text)
{
    text.erase(0, text.find_first_not_of(crlf));
}

} // namespace

std::string_view lessonRecord(std::string_view file, std::string_view key)
{
    const std::size_t found = findIgnoringCase(file, key);
    if (found == notFound)
        return {};

    const std::string_view rest = dropCharacters(file.substr(found), characterCount(key) + crlf.size());
    const std::size_t start = file.size() - rest.size();
    std::string_view body = rest.substr(0, nextKey(file, start) - start);
    while (body.ends_with(crlf))
        body.remove_suffix(crlf.size());
    return body;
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
