#include "nelvox/platform/graphics/region.h"
#include "support/sketch.h"

#include <gmock/gmock.h>

#include <climits>

namespace nelvox::test {
namespace {

using testing::ElementsAre;

constexpr Color red = rgb(255, 0, 0);

DeviceContext blank(int width, int height)
{
    return DeviceContext(pixelsOf(Sketch(height, std::string(width, '.'))));
}

TEST(Drawing, CopyIsClippedAtBothEndsAndReportsWhatChanges)
{
    const PixelBuffer source = pixelsOf({"rgb", "#m#"});
    const struct {
        Point to;
        Rect from;
        Sketch expected;
        std::vector<Rect> changes;
    } cases[] = {
        {{-1, -1}, {0, 0, 3, 2}, {"m#..", "...."}, {{0, 0, 2, 1}}},
        {{2, 1}, {0, 0, 3, 2}, {"....", "..rg"}, {{2, 1, 4, 2}}},
        {{0, 0}, {-2, -1, 9, 9}, {"....", "..rg"}, {{2, 1, 4, 2}}},
        {{0, 0}, {2, 0, 9, 9}, {"b...", "#..."}, {{0, 0, 1, 2}}},
        {{INT_MIN, 0}, {INT_MIN, 0, INT_MAX, 1}, {"rgb.", "...."}, {{0, 0, 3, 1}}},
        {{4, 0}, {0, 0, 3, 2}, {"....", "...."}, {}},
    };
    for (const auto& [to, from, expected, expectedChanges] : cases) {
        DeviceContext context = blank(4, 2);
        std::vector<Rect> changes;
        context.setChangeListener([&](const Rect& area) { changes.push_back(area); });
        context.copy(to, source.view(), from);
        EXPECT_EQ(sketchOf(context), expected);
        EXPECT_EQ(changes, expectedChanges);
    }
}

TEST(Drawing, RasterOperationsCombineWithWhatIsThere)
{
    const std::pair<RasterOp, std::string> cases[] = {
        {RasterOp::Copy, "mm.#"}, {RasterOp::And, "r#b#"},     {RasterOp::Or, "m..r"},
        {RasterOp::Xor, "b.?r"},  {RasterOp::NotCopy, "gg#."},
    };
    for (const auto& [op, expected] : cases) {
        DeviceContext context(pixelsOf({"rgbr", "rgbr"}));
        context.copy({}, pixelsOf({"mm.#", "mm.#"}).view(), context.bounds(), op);
        EXPECT_EQ(sketchOf(context), Sketch(2, expected));
    }
}

TEST(Drawing, CopyWithinOneContextReadsTheOldPixels)
{
    DeviceContext context(pixelsOf({"rg.", "b#.", "..."}));
    context.copy({1, 1}, context.pixels(), {0, 0, 2, 2});
    EXPECT_EQ(sketchOf(context), (Sketch{"rg.", "brg", ".b#"}));
    context.copy({0, 0}, context.pixels(), {1, 1, 3, 3});
    EXPECT_EQ(sketchOf(context), (Sketch{"rg.", "b#g", ".b#"}));
}

TEST(Drawing, KeyedCopyLeavesOutExactlyTheKeyWhereverItIsInALongRow)
{
    // Red after blue, and cyan, hold the bytes of magenta across the border of two pixels.
    constexpr int width = 100;
    const Color decoys[] = {rgb(0, 255, 255), rgb(255, 0, 254), rgb(0, 0, 255), red};
    for (int keyAt = 0; keyAt < width; ++keyAt) {
        DeviceContext source = blank(width, 1);
        for (int x = 40; x < 52; ++x)
            source.fill({x, 0, x + 1, 1}, decoys[x / 2 % 4]);
        DeviceContext expected = source;
        source.fill({keyAt, 0, keyAt + 1, 1}, colors::magenta);
        expected.fill({keyAt, 0, keyAt + 1, 1}, colors::black);

        DeviceContext target(PixelBuffer(source.size()));
        target.copyKeyed({}, source.pixels(), source.bounds(), 0x12FF00FF);
        ASSERT_EQ(sketchOf(target), sketchOf(expected));
    }
}

TEST(Drawing, BlendsRoundToTheNearestValueAndAreClipped)
{
    DeviceContext context = blank(3, 2);
    context.blendMask({-1, 0}, {{4, 1}, {255, 0, 128, 255}}, rgb(254, 0, 100));
    context.drawImage({1, 1}, {{3, 1}, {0, 0, 255, 255, 100, 0, 254, 128, 0, 0, 0, 255}});
    EXPECT_EQ(sketchOf(context), (Sketch{".??", ".r?"}));
    EXPECT_EQ(context.pixels().colorAt({1, 0}), rgb(254, 127, 177));
    EXPECT_EQ(context.pixels().colorAt({2, 1}), rgb(254, 127, 177));
}

TEST(Drawing, LinesStopShortOfTheirEnd)
{
    DeviceContext context = blank(6, 4);
    context.line({0, 0}, {3, 0}, colors::black);
    context.line({5, 3}, {5, 0}, red);
    context.line({3, 3}, {-3, 1}, colors::magenta);
    EXPECT_EQ(sketchOf(context), (Sketch{"###...", ".....r", "mm...r", "..mm.r"}));
}

TEST(Drawing, OutlinesAreCentredOnTheOutermostPixels)
{
    DeviceContext context = blank(7, 6);
    context.rectangle({1, 1, 6, 5}, {}, red);
    EXPECT_EQ(sketchOf(context), (Sketch{".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
    context.rectangle({1, 1, 6, 5}, {.width = 2}, red);
    EXPECT_EQ(sketchOf(context), (Sketch{"######.", "######.", "##rr##.", "######.", "######.", "......."}));

    context = blank(9, 6);
    context.roundedRectangle(context.bounds(), 6, {}, red);
    EXPECT_EQ(sketchOf(context),
              (Sketch{".#######.", "##rrrrr##", "#rrrrrrr#", "#rrrrrrr#", "##rrrrr##", ".#######."}));
}

TEST(Drawing, AnyCoordinatesAreSafeAndCostOnlyWhatShows)
{
    DeviceContext context = blank(3, 3);
    const PixelBuffer source = pixelsOf({"rg"});
    const int extremes[] = {INT_MIN, -1, 2, INT_MAX};
    for (const int a : extremes) {
        for (const int b : extremes) {
            for (const int c : extremes) {
                context.copyKeyed({a, c}, source.view(), {b, c, a, b}, red);
                context.blendMask({a, b}, {{1, 1}, {9}}, c);
                context.line({a, b}, {c, a}, red);
                context.roundedRectangle({a, a, b, b}, c, {.width = c}, red);
            }
        }
    }
    context.roundedRectangle({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 100, {}, colors::white);
    context.line({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, red);
    EXPECT_EQ(sketchOf(context), (Sketch{"r..", ".r.", "..r"}));
}

Region ring()
{
    return Region::withoutColor(pixelsOf({"m..m", ".mm.", ".mm.", "mmmm", ".mm.", "...."}).view(),
                                colors::magenta);
}

TEST(Region, HoldsAllButTheKeyInBandsOfEqualRows)
{
    const Region region = ring();
    EXPECT_THAT(region.rectangles(), ElementsAre(Rect{1, 0, 3, 1}, Rect{0, 1, 1, 3}, Rect{3, 1, 4, 3},
                                                 Rect{0, 4, 1, 5}, Rect{3, 4, 4, 5}, Rect{0, 5, 4, 6}));
    EXPECT_EQ(region.bounds(), (Rect{0, 0, 4, 6}));
    EXPECT_TRUE(region.contains({3, 2}));
    EXPECT_FALSE(region.contains({3, 3}));

    // The padding at the end of each row is black too.
    EXPECT_TRUE(Region::withoutColor(pixelsOf({"###", "###"}).view(), colors::black).empty());
    EXPECT_EQ(Region::withoutColor(pixelsOf({"...", "..."}).view(), red), Region({0, 0, 3, 2}));
}

TEST(Region, ReadsItsStoredFormAndNothingElse)
{
    Region region = ring();
    region.translate({-300, 70000});
    const std::string bytes = region.toBytes();
    EXPECT_EQ(Region::fromBytes(bytes), region);
    EXPECT_EQ(Region::fromBytes(Region().toBytes()), Region());

    const std::string overlapping = std::string(bytes).replace(48, 16, bytes, 32, 16);
    const std::string countless = std::string(bytes).replace(8, 4, 4, '\xFF');
    for (const auto& broken :
         {bytes.substr(0, 20), bytes.substr(0, 100), 'x' + bytes, overlapping, countless})
        EXPECT_EQ(Region::fromBytes(broken), std::nullopt);
}

} // namespace
} // namespace nelvox::test
