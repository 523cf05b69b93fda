#include "nelvox/engine/media_cache.h"

#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/forms/message_box.h"

#include <new>

namespace nelvox {

namespace {

/// Also what an empty path becomes once it has been resolved in the title's folder.
bool namesNoFile(std::string_view path)
{
    return path.empty() || path.ends_with('/') || path.ends_with('\\');
}

} // namespace

std::shared_ptr<cDIBSection> MediaCache::load(std::string_view mediaPath, std::string_view id)
{
    const auto* cached = pictures_.find(mediaPath);
    auto picture = cached ? *cached : read(mediaPath);
    if (!id.empty())
        pictures_.tryAdd(picture, id);
    pictures_.tryAdd(picture, mediaPath);
    return picture;
}

std::shared_ptr<cDIBSection> MediaCache::read(std::string_view mediaPath) const
{
    auto picture = std::make_shared<cDIBSection>();
    if (namesNoFile(mediaPath))
        return picture;
    try {
        skipOnError([&] { picture->CreateFromFile(engine_.resolveMediaPath(mediaPath)); });
    } catch (const std::bad_alloc&) {
        MsgBox({"LoadMedia Failure.\r\n" + std::string(mediaPath)});
    }
    return picture;
}

} // namespace nelvox
