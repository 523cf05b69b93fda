#include "support/sketch.h"

#include <map>

namespace nelvox::test {
namespace {

const std::map<char, Color> palette = {
    {'#', colors::black},  {'.', colors::white},  {'r', rgb(255, 0, 0)},
    {'g', rgb(0, 255, 0)}, {'b', rgb(0, 0, 255)}, {'m', colors::magenta},
};

} // namespace

Sketch sketchOf(const DeviceContext& picture)
{
    Sketch sketch(picture.size().height);
    for (int y = 0; y < picture.size().height; ++y) {
        for (int x = 0; x < picture.size().width; ++x) {
            const Color color = picture.pixels().colorAt({x, y});
            const auto found =
                std::ranges::find_if(palette, [&](auto entry) { return entry.second == color; });
            sketch[y] += found == palette.end() ? '?' : found->first;
        }
    }
    return sketch;
}

PixelBuffer pixelsOf(const Sketch& sketch)
{
    PixelBuffer pixels(Size{static_cast<int>(sketch.front().size()), static_cast<int>(sketch.size())});
    for (int y = 0; y < pixels.size().height; ++y) {
        for (int x = 0; x < pixels.size().width; ++x)
            fillPixels(pixels.view().part(Rect::at({x, y}, {1, 1})), palette.at(sketch[y][x]));
    }
    return pixels;
}

} // namespace nelvox::test
