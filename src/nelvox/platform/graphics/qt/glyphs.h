#pragma once

#include "nelvox/platform/graphics/glyph_set.h"

class QFont;

// The toolkit's part in text. All of these raise an error when there is no application.
namespace nelvox {

[[nodiscard]] QFont toQFont(const Font& font);

[[nodiscard]] FontMetrics measureFont(const Font& font);
[[nodiscard]] int measureGlyph(const Font& font, char32_t character);
[[nodiscard]] GlyphImage rasterizeGlyph(const Font& font, char32_t character, int baseline);

} // namespace nelvox
