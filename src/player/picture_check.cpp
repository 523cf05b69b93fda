#include "player/picture_check.h"

#include "player/media_paths.h"

#include "nelvox/imaging/png.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/graphics/picture_file.h"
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

/// The size that the file's header claims, if it is whole enough to be read.
std::optional<Size> claimedSize(std::string_view bytes)
{
    if (!bytes.starts_with(pngSignature))
        return pictureSize(bytes);
    const auto file = readPngChunks(bytes.substr(pngSignature.size()), [](PNGCHUNK&) {});
    return file ? std::optional(file->header.size) : std::nullopt;
}

} // namespace

std::optional<std::string> pictureProblem(const std::string& titleFolder, std::string_view path)
{
    const auto bytes = skipOnError([&] { return readFile(resolveInTitle(titleFolder, path)); });
    if (!bytes)
        return "is missing or cannot be read";
    const auto size = claimedSize(*bytes);
    if (!size || size->empty())
        return "is damaged";
    if (!PixelBuffer::canHold(*size))
        return "is too large to show, at " + std::to_string(size->width) + " × " +
               std::to_string(size->height) + " pixels";
    return std::nullopt;
}

std::vector<TitleFault> damagedPictures(const XmlElement& layout, const std::string& titleFolder)
{
    std::vector<TitleFault> damaged;
    for (const std::string& path : picturesIn(layout)) {
        if (auto problem = pictureProblem(titleFolder, path))
            damaged.push_back({shownPath(path), "the picture " + *problem});
    }
    return damaged;
}

} // namespace nelvox::player
