#include "nelvox/platform/graphics/glyph_set.h"

#include "nelvox/platform/graphics/qt/glyphs.h"

namespace nelvox {
namespace {

constexpr std::size_t maxFonts = 32;
constexpr std::size_t maxBytesPerFont = std::size_t{2} << 20;

} // namespace

std::shared_ptr<GlyphSet> GlyphSet::of(const Font& font)
{
    static std::vector<std::shared_ptr<GlyphSet>> newestFirst;

    auto found = std::ranges::find_if(newestFirst, [&](const auto& set) { return set->font_ == font; });
    if (found == newestFirst.end()) {
        if (newestFirst.size() == maxFonts)
            newestFirst.pop_back();
        found = newestFirst.insert(newestFirst.end(), std::make_shared<GlyphSet>(font));
    }
    std::rotate(newestFirst.begin(), found, found + 1);
    return newestFirst.front();
}

GlyphSet::GlyphSet(Font font) : font_(std::move(font)), metrics_(measureFont(font_)) {}

int GlyphSet::advance(char32_t character)
{
    if (character == U'\t')
        character = U' ';
    if (character < U' ')
        return 0;
    std::optional<int>& known = glyph(character).advance;
    if (!known)
        known = measureGlyph(font_, character);
    return *known;
}

const GlyphImage& GlyphSet::image(char32_t character)
{
    std::optional<GlyphImage>& known = glyph(character).image;
    if (!known) {
        known = character <= U' ' ? GlyphImage{} : rasterizeGlyph(font_, character, metrics_.baseline);
        cachedBytes_ += known->mask.coverage.size();
    }
    return *known;
}

int GlyphSet::width(std::string_view line, Tabs tabs)
{
    return walk(line, tabs, std::numeric_limits<int>::max(), [](char32_t, int) {});
}

Rect GlyphSet::underline(int left, int right) const
{
    return {left, metrics_.underlineTop, right, metrics_.underlineTop + metrics_.underlineHeight};
}

GlyphSet::Glyph& GlyphSet::glyph(char32_t character)
{
    if (cachedBytes_ + others_.size() * sizeof(Glyph) > maxBytesPerFont)
        forgetGlyphs();
    return character < latin_.size() ? latin_[character] : others_[character];
}

void GlyphSet::forgetGlyphs()
{
    latin_ = {};
    others_.clear();
    cachedBytes_ = 0;
}

} // namespace nelvox
