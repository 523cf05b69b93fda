#include "nelvox/chrome/blank_form.h"
#include "nelvox/chrome/drop_shadow.h"
#include "nelvox/chrome/subclassing.h"
#include "nelvox/platform/system/desktop.h"

#include "support/input.h"
#include "support/screenshot.h"
#include "support/test_host.h"

namespace nelvox::test {
namespace {

class Chrome : public HostedTest {};

/// Answers `wParam`, fails for a negative one, and unhooks a window that is destroyed.
struct Hook : WindowHookOwner {
    std::int32_t WindowProc(Form& window, const WindowMessage& message) override
    {
        if (message.uMsg == MessageId::Destroy)
            UnsubclassWindow(window);
        if (message.wParam < 0)
            throw Error(ErrorCode::Overflow);
        return message.wParam;
    }
};

TEST_F(Chrome, AHookPassesOnWhatItLeavesFailsAtOrUnhooksFor)
{
    constexpr std::int32_t formsAnswer = 77;
    const auto window = std::make_shared<Form>("window");
    window->setWindowProcedure([](Form&, const WindowMessage&) { return formsAnswer; });
    auto hook = std::make_shared<Hook>();
    const WeakRef<Hook> first = *hook;
    SubclassWindow(*window, std::move(hook));
    SubclassWindow(*window, std::make_shared<Hook>());
    ASSERT_TRUE(first);

    EXPECT_EQ(window->SendMessage({MessageId::Size, 5}), 5);
    EXPECT_EQ(window->SendMessage({MessageId::Size, 0}), formsAnswer);
    EXPECT_EQ(window->SendMessage({MessageId::Size, -1}), formsAnswer);
    EXPECT_TRUE(traced("Error during WindowProc = \t6\tOverflow"));

    EXPECT_EQ(window->SendMessage({MessageId::Destroy}), formsAnswer);
    EXPECT_EQ(window->SendMessage({MessageId::Size, 5}), formsAnswer);
    EXPECT_FALSE(first);
}

TEST_F(Chrome, TheBlankFormCopiesItsPlaceOnTheStageOnceForEachMove)
{
    start();
    stage.moveToPixel({0, 30});
    const auto dialog = std::make_shared<frmBlank>();
    dialog->moveToPixel(form->pixelBounds().origin() + Point{-4, 31});
    setClipboardText("mine");

    dialog->Timer1.Tick.raise();
    EXPECT_EQ(clipboardText(), "mine") << "it has no engine yet";

    dialog->libmgr = *engine;
    dialog->Timer1.Tick.raise();
    EXPECT_EQ(clipboardText(), "-4,1");

    setClipboardText("mine");
    dialog->Timer1.Tick.raise();
    EXPECT_EQ(clipboardText(), "mine");
}

class DropShadow : public HostedTest {
protected:
    DropShadow()
    {
        target->setPixelBounds({100, 100, 500, 400});
        target->Show();
    }

    std::shared_ptr<fDropShadow> shadow(ShadowEdge edge)
    {
        auto strip = std::make_shared<fDropShadow>();
        strip->Shadow = *target;
        strip->ShadowType = edge;
        strip->load();
        settle();
        return strip;
    }

    /// How much of the desktop's green the strip takes away there.
    static int darkness(Window& strip, Point at)
    {
        return greenOf(desktopColor) - greenOf(shownColor(strip, at));
    }

    std::shared_ptr<Form> target = std::make_shared<Form>("target");
};

TEST_F(DropShadow, FadesAwayFromItsTargetAndAtItsEnds)
{
    const auto right = shadow(ShadowEdge::Right);
    const auto bottom = shadow(ShadowEdge::Bottom);
    const int full = greenOf(desktopColor) * 96 / 255;

    EXPECT_NEAR(darkness(*right, {0, 100}), full, 1);
    EXPECT_NEAR(darkness(*right, {4, 100}), full / 5.0, 1);
    EXPECT_NEAR(darkness(*right, {0, 0}), full / 5.0, 1);
    EXPECT_EQ(darkness(*right, {0, 295}), 0) << "the corner is the bottom strip's";
    EXPECT_NEAR(darkness(*bottom, {200, 0}), full * 4 / 5.0, 1);
    EXPECT_EQ(darkness(*bottom, {200, 4}), 0);
    EXPECT_EQ(darkness(*bottom, {0, 0}), 0);
}

TEST_F(DropShadow, FollowsItsTargetUntilThatIsDestroyed)
{
    const auto right = shadow(ShadowEdge::Right);
    const auto bottom = shadow(ShadowEdge::Bottom);
    EXPECT_EQ(right->pixelBounds(), Rect::at({500, 105}, {5, 300}));
    EXPECT_EQ(bottom->pixelBounds(), Rect::at({105, 400}, {400, 5}));

    target->moveToPixel({110, 90});
    EXPECT_EQ(right->pixelBounds().origin(), (Point{510, 95}));
    target->setPixelBounds({110, 90, 210, 190});
    EXPECT_EQ(bottom->pixelBounds(), Rect::at({115, 190}, {100, 5}));

    target->unload();
    target->moveToPixel({0, 0});
    EXPECT_EQ(bottom->pixelBounds().origin(), (Point{115, 190}));
}

} // namespace
} // namespace nelvox::test
