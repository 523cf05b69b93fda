#include "nelvox/widgets/chapter_button.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/layout_expression.h"
#include "support/failure.h"
#include "support/test_host.h"

namespace nelvox::test {
namespace {

using Texts = std::vector<std::string>;

MouseEvent at(float x, float y, MouseButton button = MouseButton::None)
{
    return {.Button = button, .X = x, .Y = y};
}

bool clickOn(UIObject& widget, const MouseEvent& event)
{
    widget.MouseDown(event);
    return widget.MouseUp(event);
}

class ImageButton : public HostedTest {
protected:
    ImageButton()
    {
        writeCells("b.bmp", {40, 20}, {red, green, blue, grey}, Strip::Down);
        start();
    }

    /// A button at (10, 10), composed off screen.
    std::shared_ptr<UIButtonV2> button(const std::string& attributes, const std::string& id = "Go")
    {
        auto made = load(R"(<button id=")" + id + R"(" src="b.bmp" x="10" y="10" )" + attributes + "/>");
        made->Draw(offscreen);
        return made;
    }

    std::shared_ptr<UIButtonV2> load(std::string_view xml)
    {
        auto made = std::make_shared<UIButtonV2>();
        made->initialize(owner, element(xml));
        return made;
    }

    Color look() { return colorAt(stage, {10, 10}); }

    TestOwner owner{*this};
    const MouseEvent inside = at(49, 29);
    const MouseEvent outside = at(49.6F, 29);
};

TEST_F(ImageButton, LayoutExpressionsDifferOnlyInTheirOtherWords)
{
    set("Five", 5);
    set("Yes", true);
    const std::tuple<const char*, int, int> cases[] = {
        {"10.5", 10, 10},         {" 11.5 ", 12, 12},   {"right -80", 720, 720},
        {"Bottom -40", 560, 560}, {"10 px 5", 15, 5},   {"10 Five 1", 11, 6},
        {"right -80 ", 720, 0},   {"Unset not", 0, -1}, {"not Yes", 0, 0},
        {"0.5 0.5 1.5", 2, 2},    {"", 0, 0},           {"1e99 1e99", maxPixels, maxPixels},
    };
    for (const auto& [expression, ignoring, naming] : cases) {
        EXPECT_EQ(EvalLayoutValue(expression, owner, OtherWords::Ignored), ignoring) << expression;
        EXPECT_EQ(EvalLayoutValue(expression, owner, OtherWords::NameGlobals), naming) << expression;
    }

    set("Word", "left");
    EXPECT_TRUE(failureOf([&] { return EvalLayoutValue("Word", owner, OtherWords::NameGlobals); }));
    EXPECT_TRUE(failureOf([] { return EvalLayoutValue("right", WidgetOwner(), OtherWords::Ignored); }));
}

TEST_F(ImageButton, ClickShowsEachStateOnTheStageAndRunsTheCommand)
{
    const auto go = button(R"(command="[Go]")");
    EXPECT_EQ(boundsOf(offscreen, red), (Rect{10, 10, 50, 30}));

    EXPECT_TRUE(go->MouseMove(inside));
    EXPECT_EQ(look(), green);
    EXPECT_EQ(stage.MousePointer(), Cursor::Custom);
    EXPECT_TRUE(go->MouseDown(inside));
    EXPECT_EQ(look(), blue);
    EXPECT_TRUE(go->MouseUp(inside));
    EXPECT_EQ(look(), green);
    EXPECT_EQ(display.proxied, Texts{"[Go]"});
    EXPECT_EQ(display.ignoredClicks, 1);

    EXPECT_FALSE(go->MouseMove(outside));
    EXPECT_EQ(look(), red);
    EXPECT_EQ(stage.MousePointer(), Cursor::Default);
}

TEST_F(ImageButton, RunsNothingUnlessPressedAndReleasedInside)
{
    const auto go = button(R"(command="[Go]")");
    go->MouseDown(inside);
    EXPECT_FALSE(go->MouseMove(at(0, 0, MouseButton::Left)));
    EXPECT_EQ(look(), blue);
    EXPECT_FALSE(go->MouseUp(outside));
    EXPECT_EQ(look(), green);

    go->MouseDown(outside);
    go->setState(WidgetState::Down);
    EXPECT_FALSE(go->MouseUp(inside));
    EXPECT_EQ(display.proxied, Texts{});
}

TEST_F(ImageButton, WithoutACommandItLeavesADialogResult)
{
    const auto go = button("");
    EXPECT_TRUE(clickOn(*go, inside));
    EXPECT_EQ(go->Command(), "$DLG:Go");
    EXPECT_EQ(display.proxied, Texts{});
    EXPECT_EQ(display.ignoredClicks, 0);
}

TEST_F(ImageButton, HiddenButtonThatWasNeverDrawnTakesNoClick)
{
    const auto exit = load(R"(<button id="Exit" src="b.bmp" x="0" y="0" command="[Exit]"/>)");
    exit->setVisible(false);
    exit->Draw(stage);
    exit->setEnabled(false);
    exit->setEnabled(true);
    EXPECT_FALSE(exit->MouseMove(at(0, 0)));
    EXPECT_FALSE(clickOn(*exit, at(0, 0)));
    EXPECT_EQ(display.proxied, Texts{});
}

TEST_F(ImageButton, DisablingWithdrawsTheMouseTheHandAndTheShortcutsExceptForNext)
{
    const auto go = button(R"(command="[Go]" shortcut="G|^G")");
    const auto next = button(R"(command="[Next]" shortcut="N|G" state="False")", "Next");
    EXPECT_EQ(owner.hotkeys().Item("G"), "[Go]");
    EXPECT_EQ(owner.hotkeys().Item("N"), "[Next]");

    go->MouseMove(inside);
    go->setEnabled(false);
    go->setState(WidgetState::Over);
    EXPECT_FALSE(clickOn(*go, inside));
    EXPECT_EQ(look(), grey);
    EXPECT_EQ(stage.MousePointer(), Cursor::Default);
    EXPECT_EQ(owner.hotkeys().Count(), 1);

    go->setEnabled(true);
    EXPECT_EQ(look(), red);
    EXPECT_EQ(owner.hotkeys().Count(), 3);
    go->Cleanup();
    EXPECT_EQ(owner.hotkeys().Count(), 1);
}

TEST_F(ImageButton, StateFollowsItsExpressionWhenUpdated)
{
    set("Busy", 1);
    const auto go = button(R"(state="Busy not")");
    EXPECT_FALSE(go->Enabled());
    set("Busy", 0);
    go->UpdateState();
    EXPECT_TRUE(go->Enabled());
}

TEST_F(ImageButton, KeepsOffTheScreenWhileTheTeachBoxSetsUpAPage)
{
    struct Page : PageOwner {
        [[nodiscard]] bool SettingTB() const override { return setting; }
        bool setting = true;
    } page;
    page.setLibmgr(*engine);
    UIButtonV2 go;
    go.initialize(page, element(R"(<button id="Go" src="b.bmp" x="10" y="10"/>)"));
    go.Draw(stage);

    go.setEnabled(false);
    EXPECT_EQ(look(), red);
    page.setting = false;
    go.setEnabled(true);
    go.setEnabled(false);
    EXPECT_EQ(look(), grey);
}

TEST_F(ImageButton, GridHasAColumnForEachButton)
{
    writePicture("grid.bmp", {100, 100}, red, {{{33, 0, 66, 25}, yellow}});
    const auto go =
        load(R"(<button id="Go" src="grid.bmp" x="right -33" y="0" buttoncount="3" buttonindex="2"/>)");
    go->Draw(stage);
    EXPECT_EQ(boundsOf(stage, yellow), (Rect{767, 0, 800, 25}));
    EXPECT_EQ(boundsOf(stage, red), Rect{});
}

TEST_F(ImageButton, ToggleShowsWhatItsCommandChangedAtOnce)
{
    const auto mute = load(R"(
        <button id="Mute" src="b.bmp" x="10" y="10" command="[Mute]" type="toggle" togglevalue="Muted">
          <off><c id="normal" clip="0,20,40,20"/></off>
          <on><c id="over" clip="0,40,9,9"/><c id="other" clip="0,60,9,9"/></on>
        </button>)");
    set("Muted", false);
    mute->Draw(stage);
    EXPECT_EQ(look(), green);

    display.onProxy = [this](const std::string&) { set("Muted", true); };
    clickOn(*mute, inside);
    EXPECT_EQ(boundsOf(stage, grey), (Rect{10, 10, 50, 30}));
}

TEST_F(ImageButton, FaultyElementIsShownOnlyIfItHasAStateOrACaption)
{
    for (const std::string fault :
         {R"(buttoncount="0"/>)", R"(buttonindex="x"/>)", R"(><c clip="1,2,3"/></button>)"}) {
        const std::string start = R"(<button id="Go" src="b.bmp" x="0" y="0" )";
        EXPECT_TRUE(failureOf([&] { return load(start + fault); })) << fault;
        EXPECT_TRUE(load(start + R"(state="1" )" + fault)->Visible()) << fault;
    }

    const auto nowhere = load(R"(<button id="Go" src="b.bmp" y="0"/>)");
    EXPECT_TRUE(failureOf([&] { nowhere->Draw(stage); }));
    EXPECT_FALSE(nowhere->MouseDown(at(0, 0)));
}

TEST_F(ImageButton, CaptionIsCentredAndTransparentOnABitmapToo)
{
    const auto go = button(R"(caption="H" size="14" bold="true" color="yellow" overcolor="1,2")");
    cDIBSection bitmap;
    bitmap.Create(60, 40);
    go->Draw(bitmap);
    go->MouseMove(inside);

    const Rect ink = boundsOf(bitmap, yellow);
    EXPECT_NEAR(ink.left + ink.right, 2 * 30, 2);
    EXPECT_NEAR(ink.top + ink.bottom, 2 * 20, 2);
    EXPECT_EQ(boundsOf(bitmap, colors::white), Rect{});
}

TEST_F(ImageButton, SurvivesACommandThatDestroysIt)
{
    auto go = button(R"(command="[Go]")");
    display.onProxy = [&](const std::string&) { std::exchange(go, nullptr)->Cleanup(); };
    EXPECT_TRUE(clickOn(*go, inside));
    EXPECT_EQ(display.ignoredClicks, 1);
}

class ChapterButton : public HostedTest {
protected:
    ChapterButton()
    {
        writePicture("main.bmp", {200, 30}, grey);
        writePicture("check.bmp", {5, 5}, colors::magenta);
        writeCells("drop.bmp", {20, 30}, {red, green, blue}, Strip::Down);
        start();
        chapter.initialize(owner, element(R"(
            <chapterbuttons src="main.bmp" x="10" y="50" size="14" bold="true" textoffsetx="40"
                            color="yellow" overcolor="cyan" downcolor="yellow">
              <dropbutton src="drop.bmp" states="0,1,2" command="[Drop]"/>
              <checkmark src="check.bmp" x="3" y="4"/>
            </chapterbuttons>)"));
        chapter.Title = "H";
        chapter.Chapter = "1C";
        chapter.Draw(offscreen);
    }

    TestOwner owner{*this};
    UIChapterButton chapter;
};

TEST_F(ChapterButton, PartsMoveTogetherAndOnlyACompleteChapterIsChecked)
{
    EXPECT_EQ(chapter.height(), 30);
    EXPECT_EQ(boundsOf(offscreen, colors::magenta), Rect{});

    chapter.setLeft(30);
    chapter.setTop(100);
    chapter.Complete = true;
    chapter.Draw(Nothing);
    EXPECT_EQ(boundsOf(stage, grey), (Rect{30, 100, 230, 130}));
    EXPECT_EQ(boundsOf(stage, red), (Rect{230, 100, 250, 130}));
    EXPECT_EQ(boundsOf(stage, colors::magenta), (Rect{33, 104, 38, 109}));
}

TEST_F(ChapterButton, PressShiftsTheTitleAndTheReleaseOpensTheChapter)
{
    EXPECT_FALSE(chapter.MouseDown(at(209, 60)));
    EXPECT_TRUE(chapter.MouseUp(at(208, 60)));
    EXPECT_EQ(display.proxied, Texts{});

    chapter.MouseDown(at(208, 60));
    EXPECT_EQ(boundsOf(stage, yellow), boundsOf(offscreen, yellow).translated({1, 1}));
    chapter.MouseUp(at(208, 60));
    EXPECT_EQ(display.proxied, Texts{"[GotoLesson]1C"});
    EXPECT_EQ(display.ignoredClicks, 0);
}

TEST_F(ChapterButton, DropButtonAsksForTheObjectivesAtItsCorner)
{
    EXPECT_TRUE(chapter.MouseDown(at(210, 50)));
    EXPECT_EQ(colorAt(stage, {210, 50}), blue);
    EXPECT_FALSE(chapter.MouseUp(at(210, 50)));
    EXPECT_EQ(display.proxied, Texts{"[Drop]1C,229,50"});
}

TEST_F(ChapterButton, ATitleTooLongForOneLineTakesTwoInsideThePicture)
{
    writePicture("tall.bmp", {200, 60}, grey);
    UIChapterButton tall;
    tall.initialize(owner, element(R"(
        <chapterbuttons src="tall.bmp" x="10" y="100" size="10" bold="true" textoffsetx="40" textoffsety="22"
                        color="yellow">
          <dropbutton src="drop.bmp" states="0,1,2" command="[Drop]"/>
        </chapterbuttons>)"));
    tall.Title = "H";
    tall.Draw(stage);
    const Rect oneLine = boundsOf(stage, yellow);

    tall.Title = "Herz-Lungen-Wiederbelebung und Defibrillator";
    tall.Draw(stage);
    const Rect lines = boundsOf(stage, yellow);
    EXPECT_GE(lines.left, 50);
    EXPECT_LE(lines.right, 210 - 16) << "the title runs under the drop button";
    EXPECT_GT(lines.height(), 2 * oneLine.height()) << "the title is not whole";
    EXPECT_GE(lines.top, 100);
    EXPECT_LE(lines.bottom, 160);
    EXPECT_NEAR(lines.top + lines.bottom, oneLine.top + oneLine.bottom, 4) << "the lines are not centred";
}

TEST_F(ChapterButton, HandStaysWhileThePointerCrossesBetweenItsParts)
{
    const std::tuple<float, bool, Color, Cursor> path[] = {
        {100, true, red, Cursor::Custom},
        {215, false, green, Cursor::Custom},
        {100, true, red, Cursor::Custom},
        {300, false, red, Cursor::Default},
    };
    for (const auto& [x, overMain, dropLook, cursor] : path) {
        EXPECT_EQ(chapter.MouseMove(at(x, 60)), overMain) << x;
        EXPECT_EQ(boundsOf(stage, yellow).empty(), overMain) << x;
        EXPECT_EQ(colorAt(stage, {210, 50}), dropLook) << x;
        EXPECT_EQ(stage.MousePointer(), cursor) << x;
    }
}

} // namespace
} // namespace nelvox::test
