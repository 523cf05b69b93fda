#pragma once

#include "nelvox/platform/forms/window.h"

#include <string>

namespace nelvox::test {

/// What a screenshot shows where a form is cut away or translucent.
inline constexpr Color desktopColor = rgb(0, 128, 128);

/// What the user sees in the window's place, with the controls in and over it. Drawing that was never
/// refreshed is missing, as it would be on the screen. The window's form must be showing.
[[nodiscard]] PixelBuffer screenshot(Window& window);

/// One pixel of `screenshot`.
[[nodiscard]] Color shownColor(Window& window, Point at);

void savePng(ConstPixelView pixels, const std::string& path);
inline void savePng(const PixelBuffer& pixels, const std::string& path)
{
    savePng(pixels.view(), path);
}

} // namespace nelvox::test
