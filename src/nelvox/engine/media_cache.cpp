#include "nelvox/engine/media_cache.h"

#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/forms/message_box.h"

#include <new>

namespace nelvox {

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
    try {
        skipOnError([&] { picture->CreateFromFile(engine_.resolveMediaPath(mediaPath)); });
    } catch (const std::bad_alloc&) {
        MsgBox({"LoadMedia Failure.\r\n" + std::string(mediaPath)});
    }
    return picture;
}

} // namespace nelvox
