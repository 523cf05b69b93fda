#include "nelvox/platform/graphics/region.h"
#include "support/application.h"
#include "support/sketch.h"

#include <gmock/gmock.h>

#include <climits>

namespace nelvox::test {
namespace {

using Lines = std::vector<std::string_view>;

class Text : public testing::Test {
protected:
    Text() { requireApplication(); }

    template <typename Draw>
    static DeviceContext page(Draw draw)
    {
        DeviceContext context(PixelBuffer(Size{120, 60}));
        context.fill(context.bounds(), colors::white);
        draw(context);
        return context;
    }

    /// The bounds of all that is not white.
    static Rect inkOf(const DeviceContext& context)
    {
        return Region::withoutColor(context.pixels(), colors::white).bounds();
    }

    [[nodiscard]] int width(std::string_view line) const { return textWidth(style.font, line); }

    TextStyle style{Font::inPoints("Arial", 10, false)};
};

TEST_F(Text, UsualFacesHaveTheMetricsThatTitlesAreLaidOutFor)
{
    for (int points = 9; points <= 12; ++points)
        EXPECT_EQ(lineHeight(Font::inPoints("Arial", points, false)), points + 6);

    const std::pair<std::string, int> widths[] = {
        {"arial", 22 + 94},        {"", 22 + 94},
        {"No Such Face", 22 + 94}, {"Times New Roman", 28 + 94},
        {"Courier New", 60 + 60},  {"liberation mono", 60 + 60},
    };
    for (const auto& [face, expected] : widths)
        EXPECT_EQ(textWidth({face, 100}, "iW"), expected) << face;
}

TEST_F(Text, WidthsAddUpSoThatRunsCanBeSetOneByOne)
{
    EXPECT_EQ(width("AVAfié→"), width("A") + width("V") + width("Af") + width("i") + width("é→"));
    EXPECT_EQ(width("a\r\n"), width("a"));
    EXPECT_EQ(width("a\tb"), width("a b"));
    EXPECT_EQ(textWidth(style.font, "ab\tc", Tabs::Expand), 8 * width("x") + width("c"));
}

TEST_F(Text, BreaksAtBlanksAndLineEnds)
{
    const std::pair<std::string_view, Lines> cases[] = {
        {"", {}},
        {"one two", {"one two"}},
        {"one two   one", {"one two   ", "one"}},
        {"one twos", {"one ", "twos"}},
        {"a\r\n\r\n b\nc\r\n", {"a\r\n", "\r\n", " b\n", "c\r\n"}},
        {"one two   \r\nb", {"one two   \r\n", "b"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(wrapLines(style.font, text, width("one two")), expected);
    EXPECT_EQ(wrapLines(style.font, "é é", -5), (Lines{"é ", "é"}));
}

TEST_F(Text, BreaksAWordThatNoLineHoldsAtTheEdgeAndGoesOnOnTheNextLine)
{
    const std::string line(5, 'm');
    const std::string wordOf12 = line + line + "mm";
    using Strings = std::vector<std::string>;
    const auto wrapped = [this](std::string_view text, int limit) {
        const Lines lines = wrapLines(style.font, text, limit);
        return Strings(lines.begin(), lines.end());
    };
    const std::pair<std::string, Strings> cases[] = {
        {"a " + wordOf12 + " b", {"a ", line, line, "mm b"}},
        {"  " + wordOf12, {"  mmmm", line, "mmm"}},
        {line + "\r\n" + line + "m", {line + "\r\n", line, "m"}},
        // A word that a whole line holds is not broken where blanks lead the line.
        {"   " + line + " next", {"   ", line + " ", "next"}},
        {"a\r\n  " + line, {"a\r\n", "  ", line}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(wrapped(text, width(line)), expected) << text;
    EXPECT_EQ(wrapLines(style.font, "éé a", width("é")), (Lines{"é", "é ", "a"}));
    EXPECT_EQ(wrapLines(style.font, "éé a", width("é") - 1), (Lines{"éé ", "a"}));
    EXPECT_EQ(firstLineLength(style.font, wordOf12 + " b", width(line), LongWords::Kept),
              wordOf12.size() + 1);
    EXPECT_EQ(measureText(style.font, wordOf12, Rect::at({}, {width(line), 1}), wrappedText),
              Rect::at({}, {width(line), 3 * lineHeight(style.font)}));
}

TEST_F(Text, MeasuresTheWidestLineAndAllLines)
{
    const struct {
        std::string_view text;
        TextFormat format;
        std::string_view widest;
        int lines;
    } cases[] = {
        {"", wrappedText, "", 1},
        {"one two one", wrappedText, "one two", 2},
        {"one ", wrappedText, "one ", 1},
        {"one two one\r\nb", {}, "one two one", 2},
        {"a\r\nb", centeredText, "ab", 1},
        {"&a && b&", {.ampersand = TextFormat::Ampersand::Prefix}, "a & b", 1},
    };
    for (const auto& [text, format, widest, lines] : cases) {
        EXPECT_EQ(measureText(style.font, text, Rect::at({5, 7}, {width("one two"), 1}), format),
                  Rect::at({5, 7}, {width(widest), lines * lineHeight(style.font)}))
            << text;
    }
}

TEST_F(Text, IsDrawnWhereItIsMeasuredAndClippedToItsRectangle)
{
    style.background = rgb(255, 0, 0);
    const auto inkIn = [&](const Rect& area, std::string_view text, TextFormat format) {
        return inkOf(page([&](auto& context) { context.drawText(style, text, area, format); }));
    };
    const Rect area{5, 7, 60, 58};
    EXPECT_EQ(inkIn(area, "one two three", wrappedText),
              measureText(style.font, "one two three", area, wrappedText));
    EXPECT_EQ(inkIn({5, 7, 20, 18}, "one\r\ntwo", {}), (Rect{5, 7, 20, 18}));
    EXPECT_EQ(inkIn(Rect::at({5, 7}, {width("one") + 20, 26}), "one", centeredText),
              Rect::at({15, 12}, {width("one"), 16}));
}

TEST_F(Text, DrawingAgreesWithTheMaskOfTheLineAlsoPartlyOutside)
{
    style.font.underline = true;
    style.color = rgb(0, 0, 255);
    const std::string_view line = " H é n W o o o H é n W o o o ";
    for (const Point to : {Point{3, 4}, Point{-31, -6}}) {
        const auto drawn = page([&](auto& context) { context.textOut(style, to, line); });
        const auto blended =
            page([&](auto& context) { context.blendMask(to, rasterizeLine(style.font, line), style.color); });
        EXPECT_EQ(sketchOf(drawn), sketchOf(blended));
        EXPECT_THAT(sketchOf(drawn), testing::Contains(testing::HasSubstr("?")));
    }
}

TEST_F(Text, PrefixUnderlinesTheNextCharacter)
{
    const Sketch sketch = sketchOf(page([&](auto& context) {
        context.drawText(style, "a\r\no&éo", context.bounds(), {.ampersand = TextFormat::Ampersand::Prefix});
    }));
    const std::string underline = std::string(width("o"), '.') + std::string(width("é"), '#') + "..";
    EXPECT_THAT(Sketch(sketch.begin() + 29, sketch.begin() + 32),
                testing::Contains(testing::StartsWith(underline)));
}

TEST_F(Text, ItalicsMayOverhangTheirCell)
{
    style.font = {.face = "Times New Roman", .pixelSize = 40, .italic = true};
    const Rect ink = inkOf(page([&](auto& context) { context.textOut(style, {20, 0}, "jf"); }));
    EXPECT_LT(ink.left, 20 - 2);
    EXPECT_GT(ink.right, 20 + width("jf") + 2);
}

TEST_F(Text, SurvivesAbsurdSizesPlacesAndBytes)
{
    const std::string text = std::string("W \xFF\xC3 \U0010FFFF\u0301\u202E\0", 14) + std::string(3000, 'W');
    for (const int extreme : {INT_MIN, -1, INT_MAX}) {
        style.font.pixelSize = extreme;
        page([&](auto& context) {
            context.textOut(style, {extreme, 0}, text);
            context.drawText(style, text, {extreme, extreme, INT_MAX, INT_MAX}, wrappedText);
            context.drawText(style, text, {INT_MIN, INT_MIN, extreme, extreme}, centeredText);
        });
        EXPECT_LT(rasterizeLine(style.font, text).coverage.size(), 10'000'000U);
    }
}

TEST_F(Text, LooksTheSameAfterItsGlyphsWereDroppedFromTheCache)
{
    style.font.pixelSize = 600;
    const CoverageMask before = rasterizeLine(style.font, "a→");
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_FALSE(rasterizeLine(style.font, {&letter, 1}).size.empty());
    EXPECT_TRUE(rasterizeLine(style.font, "a→").coverage == before.coverage);
    for (int size = 1; size < 50; ++size)
        EXPECT_GT(lineHeight({.pixelSize = size}), 0);
    EXPECT_TRUE(rasterizeLine(style.font, "a→").coverage == before.coverage);
}

} // namespace
} // namespace nelvox::test
