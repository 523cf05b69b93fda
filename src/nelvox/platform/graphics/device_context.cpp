#include "nelvox/platform/graphics/device_context.h"

#include "nelvox/platform/graphics/color_key.h"

#include <cstring>

namespace nelvox {
namespace {

constexpr int opaque = 255;

bool startsInside(ConstPixelView view, ConstPixelView bottomUpBuffer)
{
    constexpr std::less<const std::uint8_t*> before;
    return !before(view.topRow, bottomUpBuffer.row(bottomUpBuffer.size.height - 1)) &&
           before(view.topRow, bottomUpBuffer.pixel({bottomUpBuffer.size.width, 0}));
}

template <typename Operation>
auto byteWise(Operation operation)
{
    return [operation](PixelView to, ConstPixelView from) {
        const int rowBytes = to.size.width * bytesPerPixel;
        for (int y = 0; y < to.size.height; ++y)
            std::transform(from.row(y), from.row(y) + rowBytes, to.row(y), to.row(y), operation);
    };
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

} // namespace

TextStyle DeviceContext::defaultTextStyle()
{
    constexpr double points = 10;
    return {.font = Font::inPoints({}, points, true), .color = colors::black, .background = colors::white};
}

PixelView DeviceContext::edit(const Rect& area)
{
    const Rect inside = area.intersected(bounds());
    if (changing_ && !inside.empty())
        changing_(inside);
    return buffer_.view().part(inside);
}

template <typename Combine>
void DeviceContext::transfer(Point to, ConstPixelView source, const Rect& from, Combine combine)
{
    const CopyArea area = clipCopy(to, size(), from, source.size);
    if (area.from.empty())
        return;
    const ConstPixelView wanted = source.part(area.from);
    if (!startsInside(wanted, pixels()))
        return combine(edit(area.target()), wanted);
    const PixelBuffer snapshot(wanted);
    combine(edit(area.target()), snapshot.view());
}

void DeviceContext::copy(Point to, ConstPixelView source, const Rect& from, RasterOp op)
{
    switch (op) {
    case RasterOp::Copy: return transfer(to, source, from, copyPixels);
    case RasterOp::And: return transfer(to, source, from, byteWise(std::bit_and<std::uint8_t>()));
    case RasterOp::Or: return transfer(to, source, from, byteWise(std::bit_or<std::uint8_t>()));
    case RasterOp::Xor: return transfer(to, source, from, byteWise(std::bit_xor<std::uint8_t>()));
    case RasterOp::NotCopy:
        return transfer(to, source, from, byteWise([](std::uint8_t over, std::uint8_t) {
                            return static_cast<std::uint8_t>(~over);
                        }));
    }
}

void DeviceContext::copyKeyed(Point to, ConstPixelView source, const Rect& from, Color key)
{
    transfer(to, source, from, [key](PixelView target, ConstPixelView picture) {
        for (int y = 0; y < picture.size.height; ++y) {
            forEachRunWithout(key, picture, y, [&](int left, int right) {
                std::memcpy(target.pixel({left, y}), picture.pixel({left, y}),
                            (right - left) * bytesPerPixel);
            });
        }
    });
}

void DeviceContext::drawImage(Point to, const AlphaImage& image)
{
    const CopyArea area = clipCopy(to, size(), Rect::at({}, image.size), image.size);
    const PixelView target = edit(area.target());
    for (int y = 0; y < target.size.height; ++y) {
        const int first = (area.from.top + y) * image.size.width + area.from.left;
        for (int x = 0; x < target.size.width; ++x) {
            const std::uint8_t* bgra = &image.bytes[(first + x) * AlphaImage::bytesPerPixel];
            blendPixel(target.pixel({x, y}), rgb(bgra[2], bgra[1], bgra[0]), bgra[3]);
        }
    }
}

void DeviceContext::blendMask(Point to, const CoverageMask& mask, Color color)
{
    const CopyArea area = clipCopy(to, size(), Rect::at({}, mask.size), mask.size);
    const PixelView target = edit(area.target());
    for (int y = 0; y < target.size.height; ++y) {
        const std::uint8_t* coverage = &mask.coverage[(area.from.top + y) * mask.size.width + area.from.left];
        for (int x = 0; x < target.size.width; ++x)
            blendPixel(target.pixel({x, y}), color, coverage[x]);
    }
}

void DeviceContext::fill(const Rect& area, Color color)
{
    fillPixels(edit(area), color);
}

} // namespace nelvox
