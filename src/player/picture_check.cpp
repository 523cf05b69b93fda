#include "player/picture_check.h"

#include "player/media_paths.h"

#include "nelvox/imaging/png.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/files.h"

#include <algorithm>
#include <set>

namespace nelvox::player {

namespace {

bool endsWithAny(std::string_view text, std::initializer_list<std::string_view> endings)
{
    return std::ranges::any_of(endings, [text](std::string_view ending) { return text.ends_with(ending); });
}

/// Neither test is enough alone: a "bkg" may be a colour, and a caption may be a file's name.
bool namesPicture(std::string_view attribute, std::string_view value)
{
    return endsWithAny(attribute, {"src", "bkg", "icon"}) &&
           endsWithAny(lowerCase(value), {".png", ".bmp", ".gif", ".jpg", ".jpeg"});
}

std::set<std::string> picturesIn(const XmlElement& layout)
{
    std::set<std::string> paths;
    for (std::vector<XmlElement> waiting{layout}; !waiting.empty();) {
        const XmlElement element = std::move(waiting.back());
        waiting.pop_back();
        std::ranges::move(element.children(), std::back_inserter(waiting));
        for (const auto& [name, value] : element.attributes()) {
            if (namesPicture(name, value))
                paths.insert(value);
        }
    }
    return paths;
}

bool looksWhole(std::string_view bytes)
{
    if (bytes.starts_with(pngSignature))
        return readPngChunks(bytes.substr(pngSignature.size()), [](PNGCHUNK&) {}).has_value();
    return bytes.size() > pngSignature.size();
}

} // namespace

std::vector<std::string> damagedPictures(const XmlElement& layout, const std::string& titleFolder)
{
    std::vector<std::string> damaged;
    for (const std::string& path : picturesIn(layout)) {
        if (!looksWhole(
                skipOnError([&] { return readFile(resolveInTitle(titleFolder, path)); }).value_or("")))
            damaged.push_back(path);
    }
    return damaged;
}

} // namespace nelvox::player
