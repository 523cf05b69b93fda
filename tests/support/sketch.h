#pragma once

#include "nelvox/platform/graphics/device_context.h"

#include <string>
#include <vector>

namespace nelvox::test {

/// A small picture as text, one character for a pixel: '#' black, '.' white, 'r', 'g' and 'b' the
/// primaries, 'm' magenta, and '?' any other colour.
using Sketch = std::vector<std::string>;

[[nodiscard]] Sketch sketchOf(const DeviceContext& picture);
[[nodiscard]] PixelBuffer pixelsOf(const Sketch& sketch);

} // namespace nelvox::test
