#include "nelvox/platform/graphics/display_scale.h"

#include <algorithm>
#include <cmath>

namespace nelvox {
namespace {

int currentTwipsPerPixel = standardTwipsPerPixel;

} // namespace

int twipsPerPixel()
{
    return currentTwipsPerPixel;
}

void setTwipsPerPixel(int twips)
{
    currentTwipsPerPixel = std::max(twips, 1);
}

int pointsToPixels(double points)
{
    constexpr double limit = 32767;
    const double pixels = points * twipsPerPoint / twipsPerPixel();
    return std::isnan(pixels) ? 0 : static_cast<int>(std::nearbyint(std::clamp(pixels, -limit, limit)));
}

} // namespace nelvox
