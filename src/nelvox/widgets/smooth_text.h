#pragma once

#include "nelvox/platform/graphics/device_context.h"

#include <string>
#include <string_view>

// Text that is rendered at twice its size and reduced, which smooths it.
namespace nelvox {

struct SmoothTextStyle {
    enum class Align { Left, Center };

    std::string face;
    double points = 0;
    bool bold = false;
    bool underline = false;
    Color color = colors::black;
    Align align = Align::Left;
};

struct DrawnText {
    /// The cells of its lines. A font of an odd height puts them up to a pixel lower than was asked for.
    Rect covered;
    int height = 0;
};

/// Blends `color` over `pixels`, each by the mean of a 2 by 2 block of `mask`, which is twice their size.
void blendHalved(PixelView pixels, const CoverageMask& mask, Color color, double opacity);

/// Draws one line at the top of `area`, which does not clip it.
DrawnText DrawSmoothText(DeviceContext& hdc, const SmoothTextStyle& style, std::string_view line,
                         const Rect& area, double opacity = 1);

/// Breaks the text to the width of `area`, and draws its lines from the top down.
DrawnText DrawWrappedText(DeviceContext& hdc, const SmoothTextStyle& style, std::string_view text,
                          const Rect& area);

} // namespace nelvox
