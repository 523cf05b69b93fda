#pragma once

#include "nelvox/core/engine_services.h"

#include <memory>
#include <string_view>

namespace nelvox {

/// Reads each picture file once, and hands all its users the same bitmap.
class MediaCache {
public:
    explicit MediaCache(const EngineServices& engine) : engine_(engine) {}

    /// A file that cannot be read is cached too, as an empty bitmap. So is a path that names no file, such
    /// as an empty one, which is how an author says "no picture"; it is not even tried. An id keeps its
    /// first picture.
    std::shared_ptr<cDIBSection> load(std::string_view mediaPath, std::string_view id);

    [[nodiscard]] const PictureCache& pictures() const { return pictures_; }
    void setPictures(PictureCache pictures) { pictures_ = std::move(pictures); }
    void clear() { pictures_.clear(); }

private:
    [[nodiscard]] std::shared_ptr<cDIBSection> read(std::string_view mediaPath) const;

    const EngineServices& engine_;
    PictureCache pictures_;
};

} // namespace nelvox
