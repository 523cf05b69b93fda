#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/automation/variant.h"

#include "support/failure.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;

TEST(Conversions, TextsBecomeWholeNumbersWithHalvesToEven)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" 12 ", 12},       {"+7", 7},   {"12.5", 12},  {"13.5", 14},       {"-2.5", -2},
        {"1e3", 1000},      {".5", 0},   {"&HFF", 255}, {"&hff00", 0xFF00}, {"&HFFFFFFFF", -1},
        {"2147483648", {}}, {"", {}},    {"1,5", {}},   {"12px", {}},       {"inf", {}},
        {"nan", {}},        {"+-1", {}}, {"&H", {}},    {"1e999", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseInteger(text), expected) << text;

    EXPECT_EQ(parseInt16("32767.4"), 32767);
    EXPECT_EQ(parseInt16("32767.5"), std::nullopt);
    EXPECT_EQ(parsePixels("-2000000000"), -maxPixels);
}

TEST(Variant, ConvertsOrSaysWhyNot)
{
    EXPECT_EQ(Variant().toText(), "");
    EXPECT_EQ(Variant(true).toText(), "True");
    EXPECT_EQ(Variant(true).toInteger(), -1);
    EXPECT_EQ(Variant(45.5).toText(), "45.5");
    EXPECT_EQ(Variant(2000000000).toText(), "2000000000");
    EXPECT_TRUE(Variant("tRUE").toBoolean());
    EXPECT_FALSE(Variant("0.0").toBoolean());
    EXPECT_FALSE(Variant("show").isTrue());

    EXPECT_EQ(failureOf([] { return Variant("").toBoolean(); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(failureOf([] { return Variant(Null).toText(); }), ErrorCode::InvalidUseOfNull);
    EXPECT_EQ(failureOf([] { return Variant(VariantArray{}).toText(); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(failureOf([] { return Variant(40000).toInt16(); }), ErrorCode::Overflow);
}

TEST(Text, CaseAndCountsGoByCharacters)
{
    EXPECT_EQ(upperCase("Café €"), "CAFÉ €");
    EXPECT_EQ(properCase(" éCOLE de\tDANSE, o'neil"), " École De\tDanse, O'neil");
    EXPECT_EQ(characterCount("é€😀"), 3U);
    EXPECT_EQ(firstCharacters("été", 2), "ét");
    EXPECT_EQ(findIgnoringCase("<CAF> <CAFÉ>", "<café>"), 6U);
    EXPECT_EQ(findIgnoringCase("un Été", "été"), 3U);
    EXPECT_EQ(findIgnoringCase("abc<", "<d"), std::string_view::npos);
    EXPECT_EQ(lowerCase("A\xE2\x82"
                        "B\xFF"),
              "a\uFFFDb\uFFFD");
}

TEST(Text, SortsLikeADictionary)
{
    EXPECT_EQ(sortKey("Alpha"), sortKey("alpha"));
    EXPECT_LT(sortKey("cafe"), sortKey("Café"));
    EXPECT_LT(sortKey("Café"), sortKey("cafes"));
    EXPECT_LT(sortKey("École"), sortKey("file"));
}

TEST(Text, SplittingKeepsEmptyParts)
{
    EXPECT_THAT(split("\r\na\r\n", crlf), ElementsAre("", "a", ""));
    EXPECT_THAT(split("", ","), ElementsAre());
}

TEST(Text, LinesEndWithCrLfOrLfAloneAndAreWrittenBackWithCrLf)
{
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"\na\r\n", {"", "a", ""}},
        {"a\rb\r\r\n", {"a\rb\r", ""}},
        {"a\nb\r", {"a", "b\r"}},
        {"", {}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(splitLines(text), lines) << text;
        EXPECT_EQ(splitLines(withCrLfLineEnds(text)), lines) << text;
        EXPECT_EQ(withCrLfLineEnds(withCrLfLineEnds(text)), withCrLfLineEnds(text)) << text;
    }
    EXPECT_EQ(withCrLfLineEnds("a\nb\r\n"), "a\r\nb\r\n");
}

} // namespace
} // namespace nelvox::test
