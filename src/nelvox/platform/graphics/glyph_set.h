#pragma once

#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/graphics/font.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

namespace nelvox {

/// Rows are counted from the top of a line's cell.
struct FontMetrics {
    int height = 0;
    int baseline = 0;
    int underlineTop = 0;
    int underlineHeight = 0;
    int tabWidth = 0;
};

struct GlyphImage {
    Point offset; ///< From the top left corner of the character's cell, which the image may overhang.
    CoverageMask mask;
};

/// What the toolkit has said about one font. It holds nothing of the toolkit's, so it may outlive the
/// application; its memory is bounded.
class GlyphSet {
public:
    /// Shared with recent users of the same font.
    [[nodiscard]] static std::shared_ptr<GlyphSet> of(const Font& font);

    explicit GlyphSet(Font font);

    [[nodiscard]] const FontMetrics& metrics() const { return metrics_; }
    [[nodiscard]] int advance(char32_t character);
    /// Valid until the next call on this set.
    [[nodiscard]] const GlyphImage& image(char32_t character);

    /// Calls `visit(character, x)` for the characters that start left of `limit`. Returns where they end.
    template <typename Visit>
    int walk(std::string_view line, Tabs tabs, int limit, Visit visit)
    {
        int x = 0;
        while (!line.empty() && x < limit) {
            const char32_t character = takeCharacter(line);
            visit(character, x);
            const bool toNextStop = character == U'\t' && tabs == Tabs::Expand;
            x = saturatedSum(x, toNextStop ? metrics_.tabWidth - x % metrics_.tabWidth : advance(character));
        }
        return x;
    }

    [[nodiscard]] int width(std::string_view line, Tabs tabs = Tabs::Ignore);
    /// How far a glyph can reach beyond its cell, on any side.
    [[nodiscard]] int overhang() const { return metrics_.height / 2; }
    /// Under the columns `left` to `right` of a line whose cell starts at (0, 0).
    [[nodiscard]] Rect underline(int left, int right) const;

private:
    struct Glyph {
        std::optional<int> advance;
        std::optional<GlyphImage> image;
    };

    Glyph& glyph(char32_t character);
    void forgetGlyphs();

    Font font_;
    FontMetrics metrics_;
    std::array<Glyph, 256> latin_;
    std::unordered_map<char32_t, Glyph> others_;
    std::size_t cachedBytes_ = 0;
};

} // namespace nelvox
