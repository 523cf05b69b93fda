#include "nelvox/chrome/blank_form.h"
#include "nelvox/chrome/title_bar.h"
#include "nelvox/platform/system/settings.h"

#include "support/input.h"
#include "support/screenshot.h"
#include "support/test_host.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;

class TitleBar : public HostedTest {
protected:
    static constexpr Color activeLook = rgb(0, 0, 90);
    static constexpr Color inactiveLook = rgb(90, 90, 90);
    static constexpr Point caption{400, 16};
    static constexpr Point minimizeButton{550, 10};
    static constexpr Point closeButton{580, 10};

    TitleBar()
    {
        // An odd last row, and a cut corner.
        writePicture("bar.bmp", {800, 65}, activeLook, {{{0, 32, 800, 65}, inactiveLook}, {{0, 0, 3, 3}}});
        writeCells("buttons.bmp", {50, 20}, {red, green, blue}, Strip::Down);
        start(R"(<titlebar src="bar.bmp" size="10"><buttons src="buttons.bmp" offset="600"/></titlebar>)");
        form->setCaption("My Course");
        activate(*form);
    }

    std::shared_ptr<Form> showInFront(std::string_view otherCaption)
    {
        auto other = std::make_shared<Form>("other");
        other->setCaption(otherCaption);
        other->Show();
        activate(*other);
        return other;
    }

    std::string storedPosition()
    {
        return GetSetting("Test Title", settings::section, settings::windowPosition, "");
    }
};

TEST_F(TitleBar, ShapesTheFormAndPutsTheStageUnderItself)
{
    EXPECT_EQ(stage.pixelBounds(), (Rect{0, 32, 800, 632}));
    EXPECT_EQ(form->clientSize(), (Size{800, 632}));
    EXPECT_EQ(shownColor(*form, {2, 2}), desktopColor);
    EXPECT_EQ(shownColor(*form, {3, 2}), activeLook);
    EXPECT_EQ(boundsOf(*form, red), (Rect{545, 6, 600, 26}));
    EXPECT_GE(boundsOf(*form, colors::white).left, 32) << "the caption";
}

TEST_F(TitleBar, ButtonsHoverPressAndTellTheHost)
{
    moveMouse(*form, minimizeButton);
    EXPECT_EQ(shownColor(*form, minimizeButton), green);
    press(*form, minimizeButton);
    EXPECT_EQ(shownColor(*form, minimizeButton), blue);
    release(*form, minimizeButton);
    EXPECT_EQ(shownColor(*form, minimizeButton), green);

    // The button's area reaches one pixel past its picture.
    click(*form, {600, 26});
    click(*form, {601, 26});
    EXPECT_THAT(display.proxied, ElementsAre("[Minimize]", "[Exit]"));
    EXPECT_EQ(shownColor(*form, minimizeButton), red);
    EXPECT_EQ(shownColor(*form, closeButton), red);
}

TEST_F(TitleBar, CloseTakesTheNewestDialogFirstAndAnExitInProgressOverridesAll)
{
    const auto older = std::make_shared<frmBlank>();
    const auto newer = std::make_shared<frmBlank>();
    click(*form, closeButton);
    EXPECT_TRUE(older->loaded());
    EXPECT_FALSE(newer->loaded());

    stage.Tag = "EXITinProgress";
    click(*form, minimizeButton);
    EXPECT_THAT(display.proxied, ElementsAre("EXIT"));
}

TEST_F(TitleBar, AltF4AloneExitsEvenWithoutATeachBox)
{
    form->setKeyPreview(true);
    pressKey(*form, keys::f4, {.ctrl = true, .alt = true});
    pressKey(*form, keys::f4, {.alt = true});

    EXPECT_THAT(display.proxied, ElementsAre("[Exit]"));
}

TEST_F(TitleBar, StaysActiveOnlyBehindAWindowThatBearsTheTitlesName)
{
    const auto stranger = showInFront("Mail");
    EXPECT_EQ(shownColor(*form, caption), inactiveLook);
    activate(*form);
    EXPECT_EQ(shownColor(*form, caption), activeLook);

    const auto relative = showInFront("Help for MY COURSE");
    EXPECT_EQ(shownColor(*form, caption), activeLook);
}

TEST_F(TitleBar, DragsTheFormAndStoresWhereItIsClosed)
{
    form->moveToPixel({20, 100});
    settle();
    drag(*form, caption, {-30, -60});
    form->unload();

    EXPECT_EQ(storedPosition(), "-150,600");
    EXPECT_TRUE(traced("Unsubclassing "));
}

TEST_F(TitleBar, AMinimisedFormStoresNoPosition)
{
    form->setWindowState(FormState::Minimized);
    form->unload();

    EXPECT_EQ(storedPosition(), "");
}

} // namespace
} // namespace nelvox::test
