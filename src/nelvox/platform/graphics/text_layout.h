#pragma once

#include "nelvox/platform/graphics/font.h"

#include <optional>
#include <string_view>

namespace nelvox {

struct TextStyle {
    Font font;
    Color color = colors::black;
    std::optional<Color> background; ///< Fills the cell behind each line; without it text is transparent.
};

/// How a text is set in a rectangle: `{.lines = TextFormat::Lines::Wrapped}`.
struct TextFormat {
    enum class Lines {
        AsWritten, ///< Broken at CR LF only.
        Wrapped,   ///< Also broken at blanks, to fit the rectangle's width.
        Centered,  ///< One line, centred both ways.
    };
    enum class Ampersand {
        Literal,
        Prefix, ///< "&" underlines the next character, and "&&" shows one "&".
    };

    Lines lines = Lines::AsWritten;
    Ampersand ampersand = Ampersand::Literal;
};

inline constexpr TextFormat wrappedText{.lines = TextFormat::Lines::Wrapped};
inline constexpr TextFormat centeredText{.lines = TextFormat::Lines::Centered};

/// `area` with its right edge at the end of the widest line and its bottom under the last line. Blanks at
/// a wrap do not count, a word wider than `area` is broken at its edge (only a single character that is
/// wider still widens the result), and an empty text is one line high.
[[nodiscard]] Rect measureText(const Font& font, std::string_view text, const Rect& area,
                               TextFormat format = {});

} // namespace nelvox
