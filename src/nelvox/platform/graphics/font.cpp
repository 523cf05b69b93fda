#include "nelvox/platform/graphics/font.h"

#include "nelvox/platform/graphics/display_scale.h"
#include "nelvox/platform/graphics/glyph_set.h"

#include <utility>

namespace nelvox {
namespace {

constexpr int maxMaskPixels = 1 << 23;
constexpr int fullCoverage = 255;

std::size_t lineEndLength(std::string_view text)
{
    if (text.starts_with(crlf))
        return crlf.size();
    return text.starts_with('\r') || text.starts_with('\n') ? 1 : 0;
}

/// Adds `coverageAt(x, y)`, counted from the corner of `area`, to the part of `area` inside the mask.
template <typename CoverageAt>
void cover(CoverageMask& mask, const Rect& area, CoverageAt coverageAt)
{
    const Rect inside = area.intersected(Rect::at({}, mask.size));
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) {
            std::uint8_t& total = mask.coverage[y * mask.size.width + x];
            total = static_cast<std::uint8_t>(
                std::min(total + coverageAt(x - area.left, y - area.top), fullCoverage));
        }
    }
}

} // namespace

Font Font::inPoints(std::string face, double points, bool bold)
{
    return {.face = std::move(face), .pixelSize = pointsToPixels(points), .bold = bold};
}

int lineHeight(const Font& font)
{
    return GlyphSet::of(font)->metrics().height;
}

int textWidth(const Font& font, std::string_view line, Tabs tabs)
{
    return GlyphSet::of(font)->width(line, tabs);
}

BrokenLine firstLine(const Font& font, std::string_view text, int width, LongWords longWords)
{
    const auto glyphs = GlyphSet::of(font);
    BrokenLine lastBreak;
    std::size_t wordEnd = 0;
    std::size_t fitEnd = 0;
    std::size_t leadingBlanks = 0;
    int x = 0;

    std::string_view rest = text;
    const auto position = [&] { return text.size() - rest.size(); };
    while (!rest.empty() && lineEndLength(rest) == 0) {
        const std::size_t start = position();
        const char32_t character = takeCharacter(rest);
        x = saturatedSum(x, glyphs->advance(character));
        if (character == U' ')
            continue;
        if (wordEnd == 0)
            leadingBlanks = start;
        if (wordEnd > 0 && start > wordEnd)
            lastBreak = {text.substr(0, wordEnd), start};
        if (x > width && lastBreak.length > 0)
            return lastBreak;
        if (x > width && longWords == LongWords::Broken) {
            // The blanks that lead a line are a break too, before a word that the next line holds.
            const std::string_view word = text.substr(std::exchange(leadingBlanks, 0));
            if (word.size() < text.size() &&
                glyphs->width(word.substr(0, word.find_first_of(" \r\n"))) <= width)
                return {text.substr(0, 0), text.size() - word.size()};
            // A word that no line could hold goes on at the next line, from the character that passes the
            // edge.
            if (fitEnd > 0)
                return {text.substr(0, fitEnd), fitEnd};
        }
        wordEnd = position();
        if (x <= width)
            fitEnd = wordEnd;
    }
    return {text.substr(0, x > width ? wordEnd : position()), position() + lineEndLength(rest)};
}

std::size_t firstLineLength(const Font& font, std::string_view text, int width, LongWords longWords)
{
    return firstLine(font, text, width, longWords).length;
}

std::vector<std::string_view> wrapLines(const Font& font, std::string_view text, int width)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        lines.push_back(text.substr(0, firstLineLength(font, text, width)));
        text.remove_prefix(lines.back().size());
    }
    return lines;
}

CoverageMask rasterizeLine(const Font& font, std::string_view line, Tabs tabs)
{
    const int height = lineHeight(font);
    const int width = std::min(textWidth(font, line, tabs), maxMaskPixels / height);
    return rasterizeLine(font, line, {0, 0, width, height}, tabs);
}

CoverageMask rasterizeLine(const Font& font, std::string_view line, const Rect& part, Tabs tabs)
{
    const auto glyphs = GlyphSet::of(font);
    CoverageMask mask{part.size(),
                      std::vector<std::uint8_t>(static_cast<std::size_t>(part.width()) * part.height())};

    const int limit = saturatedSum(part.right, glyphs->overhang());
    const int end = glyphs->walk(line, tabs, limit, [&](char32_t character, int left) {
        const Point pen = Point{left, 0} - part.origin();
        if (pen.x < -glyphs->overhang() - glyphs->advance(character))
            return;
        const GlyphImage& glyph = glyphs->image(character);
        cover(mask, Rect::at(pen + glyph.offset, glyph.mask.size),
              [&](int x, int y) { return glyph.mask.coverage[y * glyph.mask.size.width + x]; });
    });
    if (font.underline) {
        cover(mask, glyphs->underline(0, end).translated(Point{} - part.origin()),
              [](int, int) { return fullCoverage; });
    }
    return mask;
}

} // namespace nelvox
