#pragma once

#include "nelvox/platform/graphics/device_context.h"

#include <string>
#include <string_view>

// Text that is rendered at twice its size and reduced, which smooths it.
namespace nelvox {

struct SmoothTextStyle {
    enum class Align { Left, Center };

    /// The font as it is rendered, and as a device draws text of the same size.
    [[nodiscard]] Font doubledFont() const;
    [[nodiscard]] Font plainFont() const;

    std::string face;
    double points = 0;
    bool bold = false;
    bool underline = false;
    Color color = colors::black;
    Align align = Align::Left;
};

/// Each 2 by 2 block becomes one pixel. Of an odd size, the top row and the last column are left out.
[[nodiscard]] CoverageMask halved(const CoverageMask& mask);

/// Draws one line at the top of `area`, which does not clip it. Returns the right end of the line as x and
/// its height as y.
Point DrawSmoothText(DeviceContext& hdc, const SmoothTextStyle& style, std::string_view line,
                     const Rect& area, double opacity = 1);

/// Breaks the text to the width of `area` and draws its lines from the top down. Returns their height.
int DrawWrappedText(DeviceContext& hdc, const SmoothTextStyle& style, std::string_view text,
                    const Rect& area);

} // namespace nelvox
