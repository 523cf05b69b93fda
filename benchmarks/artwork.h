#pragma once

#include "nelvox/platform/graphics/geometry.h"

#include <string>

namespace nelvox::bench {

inline constexpr Size stageSize{800, 600};

enum class Artwork {
    Photo,          ///< Smooth noise with a fine grain.
    PhotoWithAlpha, ///< The same, with graded alpha.
    Flat,           ///< Panels and buttons in a few plain colours.
};

/// The path of a stage-sized PNG file with adaptive filters. It is written on first use, the same every run.
[[nodiscard]] std::string artworkFile(Artwork artwork);

} // namespace nelvox::bench
