#include "nelvox/platform/forms/timer.h"
#include "platform/forms/form_fixture.h"
#include "support/failure.h"
#include "support/modal_script.h"
#include "support/screenshot.h"

#include <cstdlib>

namespace nelvox::test {

namespace {

using Forms = FormFixture;
using namespace std::chrono_literals;

constexpr Color red = rgb(200, 10, 20);
constexpr Color blue = rgb(10, 20, 200);

TEST_F(Forms, PersistentDrawingShowsAtRefreshAndSurvivesGrowing)
{
    auto& box = place(*form, "box", {10, 10, 60, 60});
    box.setBackColor(blue);
    box.setAutoRedraw(true);
    log(box.Paint, "paint");
    settle();

    box.hdc().fill({3, 1, 5, 2}, red);
    EXPECT_EQ(shownColor(box, {3, 1}), blue);
    box.Refresh();
    EXPECT_EQ(shownColor(box, {3, 1}), red);
    EXPECT_EQ(shownColor(box, {3, 2}), blue);

    box.Move(20, 20, 80, 80);
    EXPECT_EQ(shownColor(*form, {24, 21}), red);
    EXPECT_EQ(shownColor(*form, {99, 99}), blue);
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(Forms, OtherDrawingShowsAtOnceAndPaintComesOncePerExposureOrRefresh)
{
    auto& box = place(*form, "box", {10, 10, 60, 60});
    log(box.Paint, "paint");
    on(box.Paint, [&] {
        box.hdc().fill({0, 0, 5, 5}, red);
        box.Refresh();
    });
    EXPECT_EQ(shownColor(box, {1, 1}), red);
    EXPECT_THAT(heard(), ElementsAre("paint"));

    box.hdc().fill({0, 0, 5, 5}, blue);
    EXPECT_EQ(shownColor(box, {1, 1}), blue);
    box.Refresh();
    settle();
    EXPECT_THAT(heard(), ElementsAre("paint"));
}

TEST_F(Forms, ShapesAndKeyColorsCutThePicture)
{
    form->setBackColor(blue);
    auto& box = place(*form, "box", {10, 10, 60, 60});
    box.setBackColor(red);
    box.setShape(Region({0, 0, 20, 20}));
    EXPECT_EQ(shownColor(box, {19, 19}), red);
    EXPECT_EQ(shownColor(box, {20, 19}), blue);

    form->setKeyColor(colors::magenta);
    form->hdc().fill({0, 0, 4, 4}, colors::magenta);
    EXPECT_EQ(shownColor(*form, {3, 3}), desktopColor);
    EXPECT_EQ(shownColor(*form, {4, 3}), blue);
}

TEST_F(Forms, PositionsAreInTheContainersScaleModeAndAFormsInTwips)
{
    EXPECT_EQ(form->Left(), 1500);
    auto& outer = place(*form, "outer", {10, 20, 210, 220});
    outer.setScaleMode(Unit::Twips);
    auto& inner = place(*form, "inner", {30, 60, 40, 70});

    inner.setContainer(outer);
    EXPECT_EQ(inner.Top(), 60);
    EXPECT_EQ(inner.screenBounds(), Rect::at({112, 74}, {10, 10}));
    EXPECT_EQ(inner.parent().get(), form.get());
    EXPECT_EQ(failureOf([&] { outer.setContainer(inner); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(failureOf([&] { outer.add<ListBox>("INNER"); }), ErrorCode::DuplicateKey);

    form->Move(0, 0, 1e12, 1e12);
    inner.Move(0, 0, -5, 1e12);
    EXPECT_EQ(inner.clientSize(), (Size{0, maxPixels}));
}

TEST_F(Forms, ClosingCanBeCancelledAndOtherwiseUnloadsOnce)
{
    const auto own = newForm("own", FormOwner::Component);
    const auto held = share(place(*own, "held", {0, 0, 9, 9}));
    const WeakRef<Window> released = place(*own, "released", {0, 0, 9, 9});
    own->Show();
    bool cancel = true;
    on(own->QueryUnload, [&](UnloadRequest& request) {
        request.Cancel = cancel;
        events.emplace_back(request.UnloadMode == UnloadRequest::Cause::User ? "user" : "code");
        if (!cancel)
            own->unload();
    });
    log(own->Unload, "unload");
    own->setWindowProcedure([&](Form&, const WindowMessage& message) {
        if (message.uMsg == MessageId::Destroy)
            events.emplace_back("destroy");
        return 0;
    });

    closeWindow(*own);
    EXPECT_TRUE(own->Visible());
    EXPECT_EQ(componentForms().size(), 1);

    cancel = false;
    closeWindow(*own);
    own->Show();
    EXPECT_THAT(heard(), ElementsAre("user", "user", "code", "unload", "destroy"));
    EXPECT_FALSE(own->Visible() || released);
    EXPECT_THAT(componentForms(), IsEmpty());
    held->Move(1, 1);
}

TEST_F(Forms, AModalRunBlocksOtherFormsUntilItsFormIsHiddenOrUnloaded)
{
    const auto first = newForm("first");
    const auto second = newForm("second");
    log(form->Click, "form");
    log(first->Click, "first");

    const ModalScript user([&](Form&) {
        click(*form, {5, 5});
        const ModalScript inner([&](Form& shown) {
            click(*first, {5, 5});
            closeWindow(shown);
        });
        second->showModal(*first);
        click(*first, {5, 5});
        first->Hide();
    });
    first->showModal(*form);
    click(*form, {5, 5});
    EXPECT_THAT(heard(), ElementsAre("first", "form"));
    EXPECT_EQ(first->pixelBounds().origin(), (Point{100, 50}));

    on(first->Activate, [&] { first->Hide(); });
    first->showModal(*form);
}

TEST_F(Forms, QuitEndsTheModalRunsAndTheLoop)
{
    const auto dialog = newForm("dialog");
    on(dialog->Activate, [] { callLater([] { Application::quit(3); }); });
    callLater([&] { dialog->showModal(*form); });
    EXPECT_EQ(Application::run(), 3);
    EXPECT_FALSE(dialog->Visible());
}

TEST_F(Forms, ActivationIsAnnouncedWithTheNewFormInFront)
{
    const auto other = newForm("other");
    other->setCaption("Other");
    settle();
    log(form->Activate, "form");
    log(other->Activate, "other");
    const auto usual = form->setWindowProcedure([&](Form&, const WindowMessage& message) {
        if (message.uMsg == MessageId::Activate)
            events.push_back(std::to_string(message.wParam) + foregroundWindowTitle());
        return 0;
    });

    other->Show();
    settle();
    activate(*form);
    EXPECT_THAT(heard(), ElementsAre("other", "0Other", "1", "form"));
    form->setWindowProcedure(usual);
}

TEST_F(Forms, AFormThatIsHiddenAndAtOnceShownAgainIsActiveAndWhole)
{
    form->setCaption("Again");
    form->setBackColor(red);
    settle();
    form->Hide();
    form->Show();
    EXPECT_EQ(shownColor(*form, {1, 1}), red);
    EXPECT_EQ(foregroundWindowTitle(), "Again");
    EXPECT_EQ(form->pixelBounds().origin(), (Point{100, 50}));
}

TEST_F(Forms, ALongListScrollsToAnEntryEvenBeforeItIsShown)
{
    const auto dialog = newForm("dialog");
    auto& list = place<ListBox>(*dialog, "list", {0, 0, 200, 200});
    for (int index = 0; index < 20000; ++index) {
        list.AddItem(std::to_string(index));
        list.setItemData(index, -index);
    }
    list.setListIndex(12000);
    list.setTopIndex(12000);
    dialog->Show();
    click(list, {20, 30});
    EXPECT_EQ(list.TopIndex(), 12000);
    EXPECT_EQ(list.ItemData(list.ListIndex()), -12001);

    list.setTopIndex(19999);
    EXPECT_LT(list.TopIndex(), 19995);
    EXPECT_EQ(failureOf([&] { list.setListIndex(20000); }), ErrorCode::OutOfRange);
}

TEST_F(Forms, ATimerTicksOnlyWithAnIntervalAndMayBeDestroyedByItsTick)
{
    auto timer = std::make_unique<Timer>();
    on(timer->Tick, [&] { timer.reset(); });
    EXPECT_FALSE(waitUntil([&] { return !timer; }, 20ms));
    timer->setInterval(1ms);
    EXPECT_TRUE(waitUntil([&] { return !timer; }));
}

TEST_F(Forms, FailuresAreReportedAndNeverReachTheLoop)
{
    setUnhandledErrorHandler([&](const std::exception& error) { events.emplace_back(error.what()); });
    settle();
    const auto usual =
        form->setWindowProcedure([](Form&, const WindowMessage&) -> int { throw Error(1, "message"); });
    callLater([] { throw Error(1, "task"); });
    moveMouse(*form, {1, 1});
    EXPECT_THAT(heard(), ElementsAre("task", "message"));
    form->setWindowProcedure(usual);
    setUnhandledErrorHandler({});
}

TEST(ApplicationDeathTest, ADeadDisplayIsAnErrorAndNoAbort)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start = [] {
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("WAYLAND_DISPLAY");
        setenv("DISPLAY", ":4711", 1);
        std::exit(failureOf([] { const Application application("test"); }) ? 3 : 0);
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(3), "^$");
}

} // namespace

} // namespace nelvox::test
