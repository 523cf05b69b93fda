#pragma once

#include "nelvox/imaging/png_chunks.h"
#include "nelvox/platform/graphics/pixels.h"

#include <string>

namespace nelvox::test {

struct PngRecipe {
    PNGHEADER header;
    int filters = 0; ///< A mask of libpng's PNG_FILTER_ values.
    bool paletteAlpha = false;
};

/// A file of random samples as libpng writes it, with its pixel data in many small chunks.
[[nodiscard]] std::string randomPng(const PngRecipe& recipe);

/// What libpng reads from the file, with 16-bit samples cut to their high byte.
[[nodiscard]] AlphaImage decodeWithLibpng(std::string_view file);

} // namespace nelvox::test
