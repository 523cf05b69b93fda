#pragma once

#include <cstdint>
#include <span>

namespace nelvox {

/// How a PNG row predicts each of its bytes from those to the left and above.
enum class PngFilter : std::uint8_t { None, Sub, Up, Average, Paeth };

/// Restores `row` in place; an unknown filter leaves it as it is. `above` is the restored row before it,
/// and `distance` the bytes in a pixel: 1 (also for less), 2, 3, 4, 6 or 8.
void unfilterRow(PngFilter filter, std::span<std::uint8_t> row, const std::uint8_t* above, int distance);

} // namespace nelvox
