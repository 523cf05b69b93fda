#pragma once

#include "nelvox/platform/graphics/color.h"
#include "nelvox/platform/graphics/geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nelvox {

/// A pixel is blue, green, red.
inline constexpr int bytesPerPixel = 3;

/// Pixels that something else owns. The stride is negative where the rows are stored bottom-up.
template <typename Byte>
struct BasicPixelView {
    Byte* topRow = nullptr;
    Size size;
    std::ptrdiff_t stride = 0;

    [[nodiscard]] Rect bounds() const { return Rect::at({}, size); }
    [[nodiscard]] Byte* row(int y) const { return topRow + y * stride; }
    [[nodiscard]] Byte* pixel(Point p) const { return row(p.y) + p.x * bytesPerPixel; }

    [[nodiscard]] Color colorAt(Point p) const
    {
        const Byte* bgr = pixel(p);
        return rgb(bgr[2], bgr[1], bgr[0]);
    }

    /// The part of `area` that lies inside the view.
    [[nodiscard]] BasicPixelView part(const Rect& area) const
    {
        const Rect inside = area.intersected(bounds());
        return inside.empty() ? BasicPixelView{}
                              : BasicPixelView{pixel(inside.origin()), inside.size(), stride};
    }

    operator BasicPixelView<const Byte>() const { return {topRow, size, stride}; }
};

using PixelView = BasicPixelView<std::uint8_t>;
using ConstPixelView = BasicPixelView<const std::uint8_t>;

/// Owns pixels, stored bottom-up with each row padded to a multiple of four bytes.
class PixelBuffer {
public:
    /// No picture is larger, so that a few bytes of a file cannot claim gigabytes.
    static constexpr std::int64_t maxPixelCount = std::int64_t{1} << 26;

    [[nodiscard]] static constexpr bool canHold(Size size)
    {
        return !size.empty() && std::int64_t{size.width} * size.height <= maxPixelCount;
    }
    [[nodiscard]] static constexpr int bytesPerRow(int width) { return (width * bytesPerPixel + 3) & ~3; }

    PixelBuffer() = default;
    /// All black. Empty for a size that is not positive or exceeds `maxPixelCount`.
    explicit PixelBuffer(Size size);
    /// A copy of `source`.
    explicit PixelBuffer(ConstPixelView source);

    [[nodiscard]] bool empty() const { return bytes_.empty(); }
    [[nodiscard]] Size size() const { return empty() ? Size{} : size_; }
    [[nodiscard]] PixelView view();
    [[nodiscard]] ConstPixelView view() const;

private:
    Size size_;
    std::vector<std::uint8_t> bytes_;
};

/// The views are of one size and do not overlap.
void copyPixels(PixelView to, ConstPixelView from);
void fillPixels(PixelView pixels, Color color);

/// A picture with transparency, for icons and translucent windows: blue, green, red and alpha (not
/// premultiplied), top row first, without padding.
struct AlphaImage {
    static constexpr int bytesPerPixel = 4;

    Size size;
    std::vector<std::uint8_t> bytes;
};

/// How much of each pixel some text covers, 0 to 255; top row first, without padding.
struct CoverageMask {
    Size size;
    std::vector<std::uint8_t> coverage;
};

/// These clip. Each channel becomes the mix of the new value and the old, rounded to the nearest.
void blendPixels(PixelView pixels, Point to, const AlphaImage& image);
void blendPixels(PixelView pixels, Point to, const CoverageMask& mask, Color color);

/// A copy once it has been cut down to what both its source and its destination hold.
struct CopyArea {
    Point to;
    Rect from; ///< Empty when nothing is left.

    [[nodiscard]] Rect target() const { return Rect::at(to, from.size()); }
};

[[nodiscard]] CopyArea clipCopy(Point to, Size destination, const Rect& from, Size source);

} // namespace nelvox
