#pragma once

#include "nelvox/platform/graphics/pixels.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Measuring and rasterising text. This needs an `Application`.
namespace nelvox {

struct Font {
    std::string face;  ///< Empty or not installed: the default sans face.
    int pixelSize = 0; ///< The character height; 0 or less is the default, and an absurd one is capped.
    bool bold = false;
    bool italic = false;
    bool underline = false;

    [[nodiscard]] static Font inPoints(std::string face, double points, bool bold);
    friend bool operator==(const Font&, const Font&) = default;
};

/// A tab that is not expanded is as wide as a blank. Stops are eight average characters apart.
enum class Tabs { Ignore, Expand };

struct BrokenLine {
    std::string_view shown; ///< Without the line end, or the blanks at the wrap.
    std::size_t length = 0;
};

[[nodiscard]] int lineHeight(const Font& font);
/// The advance of one line, in whole pixels and without kerning. Line-end characters take no room.
[[nodiscard]] int textWidth(const Font& font, std::string_view line, Tabs tabs = Tabs::Ignore);

/// What to do with a word that is wider than a whole line.
enum class LongWords {
    /// It is broken after the last character that fits, and goes on on the next line. A line too narrow
    /// for its first character takes whole words, so that no width makes a column of single letters. A word
    /// that a whole line holds is never broken: behind blanks that lead a line, it goes on to the next.
    Broken,
    Kept, ///< It is taken whole, for a caller that can offer a wider line.
};

/// How many bytes of `text` its first line takes when it is broken at blanks and CR LF to fit `width`.
/// The blanks or the line end at the break are included. Every line takes at least one character, so the
/// answer is 0 only for an empty text.
[[nodiscard]] std::size_t firstLineLength(const Font& font, std::string_view text, int width,
                                          LongWords longWords = LongWords::Broken);
/// The same, with what shows of that line.
[[nodiscard]] BrokenLine firstLine(const Font& font, std::string_view text, int width,
                                   LongWords longWords = LongWords::Broken);
/// All of `text` cut up by `firstLineLength`.
[[nodiscard]] std::vector<std::string_view> wrapLines(const Font& font, std::string_view text, int width);

/// One line in a cell of its width and the line height. An absurdly long line is cut short.
[[nodiscard]] CoverageMask rasterizeLine(const Font& font, std::string_view line, Tabs tabs = Tabs::Ignore);
/// Just `part` of that cell, however long the line is.
[[nodiscard]] CoverageMask rasterizeLine(const Font& font, std::string_view line, const Rect& part,
                                         Tabs tabs = Tabs::Ignore);

} // namespace nelvox
