#include "nelvox/platform/graphics/device_context.h"

#include "nelvox/platform/graphics/color_key.h"

#include <cstring>

namespace nelvox {
namespace {

bool startsInside(ConstPixelView view, ConstPixelView bottomUpBuffer)
{
    constexpr std::less<const std::uint8_t*> before;
    return !before(view.topRow, bottomUpBuffer.row(bottomUpBuffer.size.height - 1)) &&
           before(view.topRow, bottomUpBuffer.pixel({bottomUpBuffer.size.width, 0}));
}

Point relativeToVisiblePart(Point origin)
{
    return {std::min(origin.x, 0), std::min(origin.y, 0)};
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
    blendPixels(edit(Rect::at(to, image.size)), relativeToVisiblePart(to), image);
}

void DeviceContext::blendMask(Point to, const CoverageMask& mask, Color color)
{
    blendPixels(edit(Rect::at(to, mask.size)), relativeToVisiblePart(to), mask, color);
}

void DeviceContext::fill(const Rect& area, Color color)
{
    fillPixels(edit(area), color);
}

} // namespace nelvox
