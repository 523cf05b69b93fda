#pragma once

#include "nelvox/platform/graphics/pixels.h"

#include <memory>

namespace nelvox {

/// Decoded pixels, top row first. A row holds its colours and then, if there is alpha, a byte of it for each.
struct PNGIMAGE {
    Size size;
    bool hasAlpha = false;
    std::shared_ptr<std::uint8_t[]> bytes;

    [[nodiscard]] int stride() const { return size.width * (hasAlpha ? bytesPerPixel + 1 : bytesPerPixel); }
    [[nodiscard]] PixelView colors() const { return {bytes.get(), size, stride()}; }
    [[nodiscard]] std::uint8_t* alpha(Point p) const { return colors().pixel({size.width, p.y}) + p.x; }
};

} // namespace nelvox
