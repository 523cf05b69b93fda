#include "nelvox/platform/graphics/pixels.h"

#include <cstdlib>
#include <cstring>

namespace nelvox {
namespace {

constexpr unsigned opaque = 255;

template <typename Byte>
BasicPixelView<Byte> bottomUpView(Byte* bytes, Size size)
{
    if (size.empty())
        return {};
    const std::ptrdiff_t stride = PixelBuffer::bytesPerRow(size.width);
    return {bytes + (size.height - 1) * stride, size, -stride};
}

std::uint8_t mix(unsigned over, unsigned under, unsigned weight)
{
    return static_cast<std::uint8_t>((over * weight + under * (opaque - weight) + opaque / 2) / opaque);
}

void blendPixel(std::uint8_t* bgr, Color color, unsigned weight)
{
    if (weight == 0)
        return;
    bgr[0] = mix(blueOf(color), bgr[0], weight);
    bgr[1] = mix(greenOf(color), bgr[1], weight);
    bgr[2] = mix(redOf(color), bgr[2], weight);
}

/// Visits each pixel that an image at `to` covers, with the index of the image's pixel over it.
template <typename Visit>
void forEachOverlap(PixelView pixels, Point to, Size image, Visit visit)
{
    const CopyArea area = clipCopy(to, pixels.size, Rect::at({}, image), image);
    const PixelView target = pixels.part(area.target());
    for (int y = 0; y < target.size.height; ++y) {
        const int first = (area.from.top + y) * image.width + area.from.left;
        for (int x = 0; x < target.size.width; ++x)
            visit(target.pixel({x, y}), first + x);
    }
}

} // namespace

PixelBuffer::PixelBuffer(Size size)
{
    if (!canHold(size))
        return;
    size_ = size;
    bytes_.resize(static_cast<std::size_t>(bytesPerRow(size.width)) * size.height);
}

PixelBuffer::PixelBuffer(ConstPixelView source) : PixelBuffer(source.size)
{
    copyPixels(view(), source);
}

PixelView PixelBuffer::view()
{
    return bottomUpView(bytes_.data(), size());
}

ConstPixelView PixelBuffer::view() const
{
    return bottomUpView(bytes_.data(), size());
}

void copyPixels(PixelView to, ConstPixelView from)
{
    if (to.size.empty())
        return;
    const std::ptrdiff_t rowBytes = to.size.width * bytesPerPixel;
    if (to.stride == from.stride && std::abs(to.stride) == rowBytes) {
        const int firstInMemory = to.stride < 0 ? to.size.height - 1 : 0;
        std::memcpy(to.row(firstInMemory), from.row(firstInMemory), rowBytes * to.size.height);
        return;
    }
    // Bottom-up is the order of a buffer's memory.
    for (int y = to.size.height - 1; y >= 0; --y)
        std::memcpy(to.row(y), from.row(y), rowBytes);
}

void fillPixels(PixelView pixels, Color color)
{
    if (pixels.size.empty())
        return;
    for (int x = 0; x < pixels.size.width; ++x) {
        std::uint8_t* bgr = pixels.pixel({x, 0});
        bgr[0] = blueOf(color);
        bgr[1] = greenOf(color);
        bgr[2] = redOf(color);
    }
    for (int y = 1; y < pixels.size.height; ++y)
        std::memcpy(pixels.row(y), pixels.topRow, pixels.size.width * bytesPerPixel);
}

void blendPixels(PixelView pixels, Point to, const AlphaImage& image)
{
    forEachOverlap(pixels, to, image.size, [bytes = image.bytes.data()](std::uint8_t* bgr, int index) {
        const std::uint8_t* bgra = bytes + index * AlphaImage::bytesPerPixel;
        blendPixel(bgr, rgb(bgra[2], bgra[1], bgra[0]), bgra[3]);
    });
}

void blendPixels(PixelView pixels, Point to, const CoverageMask& mask, Color color)
{
    forEachOverlap(pixels, to, mask.size,
                   [coverage = mask.coverage.data(), color](std::uint8_t* bgr, int index) {
                       blendPixel(bgr, color, coverage[index]);
                   });
}

CopyArea clipCopy(Point to, Size destination, const Rect& from, Size source)
{
    const std::int64_t dx = std::int64_t{to.x} - from.left;
    const std::int64_t dy = std::int64_t{to.y} - from.top;
    const Rect destinationInSource{saturated(-dx), saturated(-dy), saturated(destination.width - dx),
                                   saturated(destination.height - dy)};
    const Rect common = from.intersected(Rect::at({}, source)).intersected(destinationInSource);
    if (common.empty())
        return {};
    return {{saturated(common.left + dx), saturated(common.top + dy)}, common};
}

} // namespace nelvox
