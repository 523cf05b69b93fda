#include "nelvox/platform/graphics/font.h"

#include "nelvox/platform/graphics/display_scale.h"

namespace nelvox {

Font Font::inPoints(std::string face, double points, bool bold)
{
    return {.face = std::move(face), .pixelSize = pointsToPixels(points), .bold = bold};
}

} // namespace nelvox
