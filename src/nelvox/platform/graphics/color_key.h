#pragma once

#include "nelvox/platform/graphics/pixels.h"

namespace nelvox {

/// The first column from `x` on whose pixel is `key`, or `width`.
[[nodiscard]] int findKey(const std::uint8_t* row, int x, int width, Color key);
/// The first column from `x` on whose pixel is not `key`, or `width`.
[[nodiscard]] int skipKey(const std::uint8_t* row, int x, int width, Color key);

/// Calls `visit(left, right)` for each stretch of row `y` that has no pixel of `key`, left to right.
template <typename Visit>
void forEachRunWithout(Color key, ConstPixelView picture, int y, Visit visit)
{
    const std::uint8_t* row = picture.row(y);
    const int width = picture.size.width;
    for (int left = skipKey(row, 0, width, key); left < width;) {
        const int right = findKey(row, left, width, key);
        visit(left, right);
        left = skipKey(row, right, width, key);
    }
}

} // namespace nelvox
