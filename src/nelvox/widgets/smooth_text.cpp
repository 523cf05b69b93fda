#include "nelvox/widgets/smooth_text.h"

#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/automation/text.h"

#include <array>
#include <cmath>

namespace nelvox {
namespace {

constexpr double fullBlock = 4 * 255;

Font doubledFont(const SmoothTextStyle& style)
{
    Font font = Font::inPoints(style.face, 2 * style.points, style.bold);
    font.underline = style.underline;
    return font;
}

/// Where a line lands whose doubled rendering is of that size.
Rect cellOf(Size doubled, const Rect& area, SmoothTextStyle::Align align)
{
    int left = area.left;
    if (align == SmoothTextStyle::Align::Center)
        left = std::max(left + (area.width() + 1 - doubled.width / 2) / 2, 0);
    const int top = roundToPixels(area.top - doubled.height / 2.0) + (doubled.height + 1) / 2;
    return {left, top, roundToInteger(left + doubled.width / 2.0), top + doubled.height / 2};
}

} // namespace

void blendHalved(PixelView pixels, const CoverageMask& mask, Color color, double opacity)
{
    const std::array<double, bytesPerPixel> ink{1.0 * blueOf(color), 1.0 * greenOf(color),
                                                1.0 * redOf(color)};
    const std::ptrdiff_t stride = mask.size.width;
    for (int y = 0; y < pixels.size.height; ++y) {
        const std::uint8_t* block = mask.coverage.data() + 2 * stride * y;
        for (int x = 0; x < pixels.size.width; ++x, block += 2) {
            const int coverage = block[0] + block[1] + block[stride] + block[stride + 1];
            if (coverage == 0)
                continue;
            const double alpha = coverage / fullBlock * opacity;
            std::uint8_t* channel = pixels.pixel({x, y});
            for (const double level : ink) {
                const double mixed = std::clamp(alpha * level + (1 - alpha) * *channel, 0.0, 255.0);
                *channel++ = static_cast<std::uint8_t>(std::nearbyint(mixed));
            }
        }
    }
}

DrawnText DrawSmoothText(DeviceContext& hdc, const SmoothTextStyle& style, std::string_view line,
                         const Rect& area, double opacity)
{
    const Font font = doubledFont(style);
    const Size doubled{textWidth(font, line, Tabs::Expand), lineHeight(font)};
    const Rect cell = cellOf(doubled, area, style.align);

    // Only what lands on the surface is rendered. An odd size loses its last column and its top row.
    const Rect visible =
        Rect::at(cell.origin(), {doubled.width / 2, cell.height()}).intersected(hdc.bounds());
    if (!visible.empty()) {
        const Point start = visible.origin() - cell.origin();
        const Rect part = Rect::at({2 * start.x, 2 * start.y + doubled.height % 2},
                                   {2 * visible.width(), 2 * visible.height()});
        blendHalved(hdc.edit(visible), rasterizeLine(font, line, part, Tabs::Expand), style.color, opacity);
    }
    return {cell, cell.height()};
}

DrawnText DrawWrappedText(DeviceContext& hdc, const SmoothTextStyle& style, std::string_view text,
                          const Rect& area)
{
    const Font measuringFont = Font::inPoints(style.face, style.points, style.bold);
    DrawnText drawn;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, firstLineLength(measuringFont, text, area.width()));
        const DrawnText next = DrawSmoothText(hdc, style, line, area.translated({0, drawn.height}));
        drawn = {drawn.covered.united(next.covered), saturatedSum(drawn.height, next.height)};
        text = trimLeadingBlanks(text.substr(line.size()));
    }
    return drawn;
}

} // namespace nelvox
