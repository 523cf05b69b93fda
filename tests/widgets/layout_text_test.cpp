#include "nelvox/imaging/layout_image.h"
#include "nelvox/widgets/layout_text.h"
#include "support/failure.h"
#include "support/input.h"
#include "support/test_host.h"

#include <algorithm>

namespace nelvox::test {
namespace {

/// Around all that is not white.
Rect inkOn(const DeviceContext& context)
{
    Rect ink;
    const ConstPixelView pixels = context.pixels().part({0, 0, 400, 200});
    for (int y = 0; y < pixels.size.height; ++y) {
        for (int x = 0; x < pixels.size.width; ++x) {
            if (pixels.colorAt({x, y}) != colors::white)
                ink = ink.united(Rect::at({x, y}, {1, 1}));
        }
    }
    return ink;
}

bool samePixels(ConstPixelView a, ConstPixelView b)
{
    for (int y = 0; y < a.size.height; ++y) {
        if (!std::equal(a.row(y), a.pixel({a.size.width, y}), b.row(y)))
            return false;
    }
    return true;
}

DeviceContext whitePage(Size size = {400, 200})
{
    DeviceContext page{PixelBuffer(size)};
    page.fill(page.bounds(), colors::white);
    return page;
}

class LayoutText : public HostedTest {
protected:
    LayoutText()
    {
        writePicture("white.bmp", stageSize, colors::white);
        stage.setBackColor(colors::white);
    }

    std::shared_ptr<UITextV2> draw(const std::string& attributes, const std::string& content = "Hyp")
    {
        stage.Cls();
        auto text = std::make_shared<UITextV2>();
        text->initialize(owner, element(R"(<t id="T" size="12" )" + attributes + ">" + content + "</t>"));
        text->Draw(stage);
        return text;
    }

    Rect ink() { return inkOn(stage.hdc()); }

    TestOwner owner{*this};
    const SmoothTextStyle style{.face = "Arial", .points = 12};
};

TEST_F(LayoutText, EachPixelIsTheMeanOfFour)
{
    PixelBuffer pixels(Size{4, 1});
    const CoverageMask mask{{8, 2}, {255, 255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 0, 0}};
    blendHalved(pixels.view(), mask, rgb(255, 10, 0), 1);

    const Color expected[] = {rgb(255, 10, 0), colors::black, rgb(128, 5, 0), rgb(64, 2, 0)};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixels.view().colorAt({x, 0}), expected[x]) << x;
}

TEST_F(LayoutText, LineThatOverhangsTheSurfaceShowsItsOwnPart)
{
    for (const double points : {11, 12}) {
        const SmoothTextStyle underlined{.points = points, .underline = true};
        DeviceContext whole = whitePage();
        DeviceContext window = whitePage({30, 9});
        DrawSmoothText(whole, underlined, "Wafting\tby", {0, 0, 10, 10});
        DrawSmoothText(window, underlined, "Wafting\tby", {-21, -8, 10, 10});
        EXPECT_FALSE(inkOn(window).empty());
        EXPECT_TRUE(samePixels(window.pixels(), whole.pixels().part({21, 8, 51, 17}))) << points;
    }
}

TEST_F(LayoutText, CentredLineNeverStartsLeftOfTheSurface)
{
    SmoothTextStyle centred = style;
    centred.align = SmoothTextStyle::Align::Center;
    DeviceContext page = whitePage();
    const int width = DrawSmoothText(page, style, "00", {}).covered.width();

    EXPECT_EQ(DrawSmoothText(page, centred, "00", {40, 0, 40 + width + 51, 0}).covered.left, 40 + 26);
    EXPECT_EQ(DrawSmoothText(page, centred, "00", {2, 0, 3, 0}).covered.left, 0);
}

TEST_F(LayoutText, WrappedTextIsItsLinesStacked)
{
    DeviceContext expected = whitePage();
    int top = 10;
    for (const char* line : {"one two", "three", "", "four"})
        top += DrawSmoothText(expected, style, line, {10, top, 10, top}).height;

    DeviceContext page = whitePage();
    EXPECT_EQ(DrawWrappedText(page, style, "one two   three\r\n\r\n  four", {10, 10, 80, 11}).height,
              top - 10);
    EXPECT_TRUE(samePixels(page.pixels(), expected.pixels()));
}

TEST_F(LayoutText, AbsurdTextsCostLittle)
{
    start();
    std::string words;
    for (int i = 0; i < 20'000; ++i)
        words += "word ";

    const auto began = std::chrono::steady_clock::now();
    for (const char* location : {"0,0,0,0", "-32767,-900,1e9,-1e9", "9e9,9e9,9e9,9e9"}) {
        for (const std::string wrap : {"0", "1"}) {
            UITextV2 text;
            text.initialize(owner, element(R"(<t id="T" size="30000" underline="1" linewrap=")" + wrap +
                                           R"(" location=")" + location + R"(">)" + words + "</t>"));
            text.Draw(stage);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
}

TEST_F(LayoutText, AttributesPlaceOrHideTheText)
{
    start();
    draw(R"(location="0,0,200,30")");
    const Rect atOrigin = ink();
    EXPECT_GT(atOrigin.height(), 12) << "a text without a face is not cropped";

    const std::pair<const char*, Rect> cases[] = {
        {R"(location="right -780,bottom -560,200,30")", atOrigin.translated({20, 40})},
        {R"(location="0,0,200,30" align="Center")", atOrigin},
        {R"(location="0,0,200,30" visible="false")", {}},
        {R"(location="0,0,200,30" visible="perhaps")", {}},
        {R"(location="0,0,200,30" value="Unset")", {}},
    };
    for (const auto& [attributes, expected] : cases) {
        draw(attributes);
        EXPECT_EQ(ink(), expected) << attributes;
    }
    EXPECT_TRUE(failureOf([this] { return draw(""); }));

    const auto sizeless = draw(R"(location="20,40")");
    sizeless->Draw(stage);
    EXPECT_EQ(ink(), atOrigin.translated({20, 40}));
}

TEST_F(LayoutText, ShowsAndMeasuresItsGlobalAsItIsNow)
{
    start();
    set("Words", "one");
    const auto text = draw(R"(location="0,20,40,5" value="Words" linewrap="true")");
    const int line = text->height();

    set("Words", "one two three");
    EXPECT_NEAR(text->EstimatedBottom(stage), 20 + 3 * line, 3);
    text->Draw(stage);
    EXPECT_EQ(text->height(), 3 * line);
}

TEST_F(LayoutText, EraseAreaLeavesNoTraceAndHidesTheText)
{
    start();
    cImage background;
    background.initialize(owner, element(R"(<image src="white.bmp"/>)"));
    for (const std::string placement : {"9,20,99,9", "9,21,99,9"}) {
        UITextV2 text;
        text.initialize(owner, element(R"(<t id="T" size="11" location=")" + placement + R"(">Hyp|</t>)"));
        text.Draw(stage);
        text.EraseArea(stage, background);
        text.Draw(stage);
        EXPECT_EQ(ink(), Rect{}) << placement;
    }
}

class LinkedText : public LayoutText {
protected:
    LinkedText()
    {
        start(R"(<splash bkg="white.bmp">
                   <smoothtext id="Link" location="20,20,200,60" size="20" bold="true" color="blue"
                               overcolor="red" href="https://example.org/a b">Hyperlinking</smoothtext>
                 </splash>)");
        run("showsplash");
        display.Draw();
    }
};

TEST_F(LinkedText, ChangesColourOnlyOverItsLettersAndComesBackUnchanged)
{
    const PixelBuffer before(stage.hdc().pixels());
    moveMouse(stage, {215, 30});
    moveMouse(stage, {30, 70});
    EXPECT_EQ(boundsOf(stage, red), Rect{});

    moveMouse(stage, {30, 30});
    EXPECT_EQ(boundsOf(stage, blue), Rect{});
    EXPECT_FALSE(boundsOf(stage, red).empty());
    EXPECT_EQ(display.cursors.back(), CursorRequest::Hand);

    moveMouse(stage, {5, 5});
    EXPECT_TRUE(samePixels(stage.hdc().pixels(), before.view()));
    EXPECT_EQ(display.cursors.back(), CursorRequest::Default);
}

TEST_F(LinkedText, EachClickOpensTheTargetOnceAndLeavesNoHourglass)
{
    click(stage, {30, 30});
    click(stage, {30, 30});
    EXPECT_EQ(opened, std::vector<std::string>(2, "https://example.org/a b"));
    EXPECT_NE(stage.MousePointer(), Cursor::Hourglass);
}

} // namespace
} // namespace nelvox::test
