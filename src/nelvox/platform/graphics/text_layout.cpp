#include "nelvox/platform/graphics/text_layout.h"

#include "nelvox/platform/graphics/device_context.h"
#include "nelvox/platform/graphics/glyph_set.h"

#include <utility>

namespace nelvox {
namespace {

/// A text as it shows, once its prefix characters have been acted on.
class ShownText {
public:
    ShownText(std::string_view text, TextFormat::Ampersand ampersand) : text_(text)
    {
        if (ampersand == TextFormat::Ampersand::Literal)
            return;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '&') {
                if (++i == text.size())
                    break;
                if (text[i] != '&')
                    underlined_.push_back(stripped_.size());
            }
            stripped_ += text[i];
        }
        text_ = stripped_;
    }
    ShownText(const ShownText&) = delete;
    ShownText& operator=(const ShownText&) = delete;

    [[nodiscard]] std::string_view text() const { return text_; }

    /// Whether the character with which `part`, a view of `text()`, begins had a prefix.
    [[nodiscard]] bool startsUnderlined(std::string_view part) const
    {
        return std::ranges::binary_search(underlined_, static_cast<std::size_t>(part.data() - text_.data()));
    }

private:
    std::string_view text_;
    std::string stripped_;
    std::vector<std::size_t> underlined_;
};

std::string_view takeLine(const Font& font, std::string_view& text, const Rect& area, TextFormat::Lines lines)
{
    if (lines == TextFormat::Lines::Centered)
        return std::exchange(text, {});
    const int width = lines == TextFormat::Lines::Wrapped ? area.width() : std::numeric_limits<int>::max();
    const BrokenLine line = firstLine(font, text, width);
    text.remove_prefix(line.length);
    return line.shown;
}

/// Draws lines of one style, within one rectangle of a device context.
class LinePainter {
public:
    LinePainter(DeviceContext& context, const TextStyle& style, const Rect& clip)
        : context_(context), style_(style), clip_(clip.intersected(context.bounds())),
          glyphs_(GlyphSet::of(style.font))
    {}

    [[nodiscard]] Size measure(std::string_view line) const { return {glyphs_->width(line), height()}; }
    [[nodiscard]] int height() const { return glyphs_->metrics().height; }
    [[nodiscard]] bool endsAbove(int y) const { return clip_.empty() || y >= clip_.bottom; }

    void draw(Point to, std::string_view line)
    {
        const Rect cell = Rect::at(to, measure(line));
        if (style_.background)
            fill(cell, *style_.background);
        drawGlyphs(cell, line);
        if (style_.font.underline)
            underline(to, 0, cell.width());
    }

    void underlinePrefixed(Point to, std::string_view line, const ShownText& text)
    {
        for (int x = 0; !line.empty();) {
            const bool underlined = text.startsUnderlined(line);
            const int left = std::exchange(x, saturatedSum(x, glyphs_->advance(takeCharacter(line))));
            if (underlined)
                underline(to, left, x);
        }
    }

private:
    void drawGlyphs(const Rect& cell, std::string_view line)
    {
        const Point margin{glyphs_->overhang(), glyphs_->overhang()};
        const Rect ink = Rect::at(cell.origin() - margin,
                                  {saturatedSum(cell.width(), 2 * margin.x), height() + 2 * margin.y})
                             .intersected(clip_);
        if (ink.empty())
            return;
        const PixelView pixels = context_.edit(ink);
        const Point start = cell.origin() - ink.origin();
        const int limit = saturatedDifference(pixels.size.width + margin.x, start.x);
        glyphs_->walk(line, Tabs::Ignore, limit, [&](char32_t character, int x) {
            const Point pen = start + Point{x, 0};
            if (pen.x < -margin.x - glyphs_->advance(character))
                return;
            const GlyphImage& glyph = glyphs_->image(character);
            blendPixels(pixels, pen + glyph.offset, glyph.mask, style_.color);
        });
    }

    void underline(Point to, int left, int right)
    {
        fill(glyphs_->underline(left, right).translated(to), style_.color);
    }
    void fill(const Rect& area, Color color) { context_.fill(area.intersected(clip_), color); }

    DeviceContext& context_;
    const TextStyle& style_;
    Rect clip_;
    std::shared_ptr<GlyphSet> glyphs_;
};

Point centeredIn(const Rect& area, Size size)
{
    return area.origin() + Point{saturatedDifference(area.width(), size.width) / 2,
                                 saturatedDifference(area.height(), size.height) / 2};
}

} // namespace

Rect measureText(const Font& font, std::string_view text, const Rect& area, TextFormat format)
{
    const ShownText shown(text, format.ampersand);
    const auto glyphs = GlyphSet::of(font);
    std::string_view rest = shown.text();
    Size size;
    do {
        size.width = std::max(size.width, glyphs->width(takeLine(font, rest, area, format.lines)));
        size.height = saturatedSum(size.height, glyphs->metrics().height);
    } while (!rest.empty());
    return Rect::at(area.origin(), size);
}

void DeviceContext::textOut(const TextStyle& style, Point to, std::string_view line)
{
    if (!empty())
        LinePainter(*this, style, bounds()).draw(to, line);
}

void DeviceContext::drawText(const TextStyle& style, std::string_view text, const Rect& area,
                             TextFormat format)
{
    if (empty())
        return;
    const ShownText shown(text, format.ampersand);
    LinePainter painter(*this, style, area);
    std::string_view rest = shown.text();
    Point to =
        format.lines == TextFormat::Lines::Centered ? centeredIn(area, painter.measure(rest)) : area.origin();
    while (!rest.empty() && !painter.endsAbove(to.y)) {
        const std::string_view line = takeLine(style.font, rest, area, format.lines);
        painter.draw(to, line);
        if (format.ampersand == TextFormat::Ampersand::Prefix)
            painter.underlinePrefixed(to, line, shown);
        to = to + Point{0, painter.height()};
    }
}

} // namespace nelvox
