#include "nelvox/imaging/multistate_image.h"
#include "nelvox/imaging/round_rect.h"
#include "support/test_host.h"

namespace nelvox::test {
namespace {

class LayoutImage : public HostedTest {
protected:
    LayoutImage()
    {
        start();
        stage.setBackColor(colors::white);
    }

    template <typename T>
    std::shared_ptr<T> draw(std::string_view xml)
    {
        stage.Cls();
        auto widget = std::make_shared<T>();
        widget->initialize(owner, element(xml));
        widget->Draw(stage);
        return widget;
    }

    TestOwner owner{*this};
};

TEST_F(LayoutImage, KeyColourHoldsForEveryImageOfTheFile)
{
    writePicture("a.bmp", {10, 10}, red, {{{0, 0, 4, 10}, blue}});
    draw<cImage>(R"(<image src="a.bmp"/>)");
    EXPECT_EQ(boundsOf(stage, blue), (Rect{0, 0, 4, 10}));

    EXPECT_TRUE(draw<cImage>(R"(<image src="a.bmp" transparentcolor="blue"/>)")->Transparent);
    EXPECT_FALSE(draw<cImage>(R"(<image src="a.bmp" x="20" y="30"/>)")->Transparent);
    EXPECT_EQ(boundsOf(stage, blue), Rect{});
    EXPECT_EQ(boundsOf(stage, red), (Rect{24, 30, 30, 40}));
}

TEST_F(LayoutImage, MissingPictureDrawsNothingAndKeepsTheOtherAttributes)
{
    for (const char* xml :
         {R"(<image id="I" y="7" transparentcolor="red"/>)", R"(<image id="I" y="7" src="no.bmp"/>)"}) {
        const auto image = draw<cImage>(xml);
        EXPECT_EQ(image->ID(), "I");
        EXPECT_EQ(image->Y, 7);
        EXPECT_EQ(image->width(), 0);
    }
}

TEST_F(LayoutImage, MultistateShowsTheStateThatItsGlobalNamesExactly)
{
    writePicture("strip.bmp", {10, 61}, red, {{{0, 20, 10, 40}, green}, {{0, 40, 10, 61}, blue}});
    const std::pair<const char*, Color> cases[] = {
        {"off", red}, {"on", green}, {"ON", colors::white}, {"x", colors::white}, {" x", blue}};
    for (const auto& [value, color] : cases) {
        set("Switch", value);
        draw<UIMultistateImage>(
            R"(<multistate src="strip.bmp" x="5" y="5" states="off,on, x" value="Switch"/>)");
        EXPECT_EQ(colorAt(stage, {5, 24}), color) << value;
        EXPECT_EQ(colorAt(stage, {5, 25}), colors::white) << value;
    }
}

TEST_F(LayoutImage, MultistateStaysWhereItWasLastDrawn)
{
    writeCells("strip.bmp", {10, 10}, {red, green}, Strip::Down);
    const auto image = draw<UIMultistateImage>(R"(<multistate src="strip.bmp" y="5" states="0,1"/>)");
    image->Draw(stage, 0, 100);
    image->Draw(stage, 1);
    EXPECT_EQ(boundsOf(stage, red), Rect{});
    EXPECT_EQ(boundsOf(stage, green), (Rect{100, 5, 110, 15}));
}

TEST_F(LayoutImage, RoundRectHasAnOutlineOnlyIfItGivesALineWidth)
{
    draw<cRoundRect>(
        R"(<roundrect location="10,20,100,50" bkgcolor="blue" linecolor="red" cornerradius="20"/>)");
    EXPECT_EQ(boundsOf(stage, blue), (Rect{10, 20, 110, 70}));
    EXPECT_EQ(boundsOf(stage, red), Rect{});
    EXPECT_EQ(colorAt(stage, {11, 21}), colors::white);

    draw<cRoundRect>(R"(<roundrect location="10,20,100,50" bkgcolor="blue" linecolor="red" linewidth="3"/>)");
    EXPECT_EQ(boundsOf(stage, red), (Rect{9, 19, 111, 71}));
    EXPECT_EQ(boundsOf(stage, blue), (Rect{12, 22, 108, 68}));
}

} // namespace
} // namespace nelvox::test
