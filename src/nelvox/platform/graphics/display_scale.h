#pragma once

namespace nelvox {

inline constexpr int twipsPerPoint = 20;
inline constexpr int standardTwipsPerPixel = 15;

/// The standard figure on every display, since the toolkit does the scaling; a test can set another.
[[nodiscard]] int twipsPerPixel();
void setTwipsPerPixel(int twips);

/// A font size in points as a character height in whole pixels.
[[nodiscard]] int pointsToPixels(double points);

} // namespace nelvox
