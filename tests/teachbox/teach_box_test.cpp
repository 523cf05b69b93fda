#include "nelvox/platform/system/desktop.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/screens/generic_screen.h"
#include "support/failure.h"
#include "support/input.h"
#include "support/screenshot.h"
#include "teachbox/block.h"
#include "teachbox/teach_box_fixture.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class TeachBox : public TeachBoxTest {
protected:
    void addMenus()
    {
        const auto menu = [](const std::string& id, const std::string& rows) {
            return R"(<optionmenu id=")" + id + R"(" width="80" bkgcolor="white" font="Liberation Sans"
                size="9" bold="false" cornerradius="0" itemleft="0" itemtop="0" itemwidth="80" itemheight="20"
                itemtextleft="2" itemtexttop="2" shortcutleft="60"><frame src="action.bmp"/>)" +
                   rows + "</optionmenu>";
        };
        edit("<!--more-->",
             menu("default", R"(<optionitem id="Home" label="Home" command="[Home]" shortcut="^H"/>)") +
                 menu("topicmode", R"(<optionitem id="Back" label="Back" command="[MenuBack]"/>)"));
    }

    /// What each of two pages says, where the box cannot be built.
    std::vector<std::string> failuresOfTwoPages()
    {
        open();
        std::vector<std::string> said;
        for (const std::string page : {"0,0,0,0,<ONE>", "0,0,0,0,<TWO>"}) {
            try {
                run("setteachbox", page);
                said.emplace_back(page + " shows");
            } catch (const Error& error) {
                said.push_back(error.description());
            }
        }
        return said;
    }

    PictureBox& menuBox = box(host::optionMenuBox);
};

struct Probe : WidgetOwner, UIObject, CommandHandler {
    void Draw(Surface& /*surface*/) override { onDraw(); }
    bool DoCommand(std::string_view /*cmd*/, const Variant& /*values*/) override { return false; }
    [[nodiscard]] bool Enabled() const override { return enabled; }
    void setEnabled(bool value) override
    {
        if (refusesEnabling)
            throw Error(ErrorCode::NoSuchMember, "Enabled");
        enabled = value;
    }

    std::function<void()> onDraw = [] {};
    bool enabled = true;
    bool refusesEnabling = false;
};

TEST_F(TeachBox, ComposingLeavesTheScreenAloneUntilThePageIsShown)
{
    show("50,60,0,0,<ONE>");
    EXPECT_EQ(control.pixelBounds(), Rect::at({50, 60}, {200, heightFor(1)}));
    EXPECT_EQ(shownColor(control, onButton(3)), red);
    EXPECT_FALSE(control.shape()->contains({0, 0}));
    const Point next = onButton(3);

    EXPECT_TRUE(run("setteachbox", "10,20,0,0,<TWO>,<DO>"));
    EXPECT_TRUE(teachBox->SettingTB());
    EXPECT_FALSE(teachBox->NextEnabled());
    EXPECT_EQ(teachBox->Left(), 50);
    EXPECT_EQ(shownColor(control, next), red);

    run("showteachbox");
    EXPECT_FALSE(teachBox->SettingTB());
    EXPECT_EQ(control.pixelBounds().origin(), (Point{10, 20}));
    EXPECT_GT(teachBox->height(), heightFor(2));
    EXPECT_EQ(shownColor(control, onButton(3)), yellow);
    EXPECT_FALSE(control.shape()->contains({0, 0}));

    show("10,20,0,0,<TWO>,\"\"");
    EXPECT_TRUE(teachBox->NextEnabled());
}

TEST_F(TeachBox, IsPulledOntoTheStageInWhateverUnitsThatUses)
{
    stage.setScaleMode(Unit::Twips);
    form->setScaleMode(Unit::Twips);

    show("700,590,0,0,<ONE>");
    EXPECT_EQ(control.pixelBounds().origin(), (Point{595, 600 - heightFor(1) - 5}));
    show("600,-20,0,0,<ONE>");
    EXPECT_EQ((Point{teachBox->Left(), teachBox->Top()}), (Point{600, -20}));
}

TEST_F(TeachBox, OnlyShowWaitsForACompositionThatIsDue)
{
    show("0,0,0,0,<ONE>");
    const std::pair<const char*, bool> cases[] = {{"hide", false}, {"YES", true},    {"0", false},
                                                  {"", true},      {"False", false}, {"show", true}};
    for (const auto& [request, visible] : cases) {
        display.setNeedcomp(request != std::string_view("show"));
        EXPECT_TRUE(run("showteachbox", request));
        EXPECT_EQ(control.Visible(), visible) << request;
        EXPECT_EQ(display.GetGlobal("TeachboxVisible").toBoolean(), visible) << request;
    }

    teachBox->setVisible(false);
    display.setNeedcomp(true);
    EXPECT_TRUE(run("showteachbox", "show"));
    EXPECT_FALSE(control.Visible());
    display.Draw();
    EXPECT_TRUE(control.Visible());
}

TEST_F(TeachBox, BadCommandsFailAndKeepThePage)
{
    show("5,5,0,0,<ONE>");

    EXPECT_FALSE(run("SetTeachboxText"));
    EXPECT_FALSE(run("setteachbox", 7));
    EXPECT_THAT(messages, ElementsAre("Command 'SetTeachboxText' not handled by TBoxV2",
                                      "invalid params sent to TBoxV2_DoCommand"));
    EXPECT_EQ(failureOf([&] { return run("setteachbox", "5,5,0,0"); }), ErrorCode::OutOfRange);
    EXPECT_EQ(failureOf([&] { return run("setteachbox", "40000,5,0,0,<TWO>"); }), ErrorCode::Overflow);
    EXPECT_EQ(failureOf([&] { return run("showteachbox", Nothing); }), ErrorCode::ObjectNotSet);
    EXPECT_EQ(failureOf([&] { return run("enablebuttonbar", "Nope,TRUE"); }), ErrorCode::InvalidArgument);

    run("showteachbox");
    EXPECT_EQ(control.pixelBounds(), Rect::at({5, 5}, {200, heightFor(1)}));
}

TEST_F(TeachBox, TakesItsVerbsOverExceptTheTopicMenu)
{
    const auto other = std::make_shared<Probe>();
    registry.addFreeVerbs(*other, {"toggletext", "ShowTopicMenu"});
    open();

    EXPECT_EQ(registry.Item("toggletext"), teachBox);
    EXPECT_EQ(registry.Item("showtopicmenu"), other);
}

TEST_F(TeachBox, ChildrenSeeThePagesTitleAndTheTopicGetsItsOwnBack)
{
    open();
    std::vector<std::string> seen;
    const auto probe = std::make_shared<Probe>();
    probe->onDraw = [&] { seen.push_back(globalText("Topic.title")); };
    teachBox->zlist().Add(probe);

    for (const auto& [before, after] : {std::pair("Disks", "Disks"), {"Files", "Files"}, {"", "Disks"}}) {
        set("Topic.title", before);
        run("setteachbox", "0,0,0,0,<TITLED>");
        EXPECT_EQ(globalText("Topic.title"), after);
    }
    EXPECT_THAT(seen, ElementsAre("Disks", "Disks", "Disks"));
    EXPECT_EQ(display.reportedErrors, std::vector<std::string>(2, "<U> tag does not match current topic."));

    set("Topic.title", "Files");
    probe->onDraw = [] { throw Error(ErrorCode::InvalidPicture); };
    EXPECT_TRUE(failureOf([&] { return run("setteachbox", "0,0,0,0,<TITLED>"); }));
    EXPECT_EQ(globalText("Topic.title"), "Files");
}

TEST_F(TeachBox, TheAudioSettingChoosesTheTextAndTheCTextFillsGaps)
{
    writeFile("lessonM.QTX", "<ONE>\r\nCaf\xE9\r\n<TWO>\r\n<END>");
    open();
    EXPECT_EQ(teachBox->findText("<one>"), "Café");
    EXPECT_EQ(teachBox->findText("<TWO>"), "Two\r\nlines");
    EXPECT_EQ(teachBox->findText("<TWO>", "X"), "No text found: <TWO>");
    EXPECT_EQ(teachBox->findText("<None>"), "No text found: <None>");
    set("gbAudioMute", true);
    EXPECT_EQ(teachBox->findText("<ONE>"), "One line");

    writeFile("lessonC.QTX", "<ONE>\r\nNext chapter");
    removeFile(title.path("lessonM.QTX"));
    EXPECT_EQ(teachBox->findText("<ONE>", "M"), "Café");
    teachBox->unloadLessonTexts();
    EXPECT_EQ(teachBox->findText("<ONE>", "M"), "Next chapter");
}

TEST_F(TeachBox, LessonTextsWithLfLineEndsReadAsWithCrLf)
{
    writeFile("lessonC.QTX", "<ONE>\nOne line\n<TWO>\nTwo\nlines\n\n<TITLED>\n<U>Disks<\\U>\nText\n");
    writeFile("lessonM.QTX", "<ONE>\r\nCaf\xE9\n");
    set("Topic.title", "Disks");
    show("0,0,0,0,<TITLED>");

    EXPECT_EQ(teachBox->findText("<ONE>"), "Café");
    EXPECT_EQ(teachBox->findText("<ONE>", "C"), "One line");
    EXPECT_EQ(teachBox->findText("<TWO>"), "Two\r\nlines");
    EXPECT_EQ(teachBox->height(), heightFor(1));
    EXPECT_THAT(display.reportedErrors, IsEmpty());
}

TEST_F(TeachBox, AKeyWithoutTextIsShownAsWritten)
{
    writeFile("lessonC.QTX", "<WRITTEN>\r\nNo text found: \\<BORD>\r\n");
    show("0,0,0,0,<WRITTEN>");
    const std::string written = shownPixels();

    writeFile("lessonC.QTX", "<ONE>\r\nOne line\r\n");
    teachBox->unloadLessonTexts();
    show("0,0,0,0,<BORD>");
    EXPECT_EQ(shownPixels(), written);
    EXPECT_EQ(teachBox->findText("<BORD>"), "No text found: <BORD>");
}

TEST_F(TeachBox, APageTallerThanTheStageKeepsItsTopAndButtonsOnTheStageAndIsCutAtTheFoot)
{
    std::string lines;
    for (int line = 1; line <= 100; ++line)
        lines += "Line " + std::to_string(line) + "\r\n";
    writeFile("lessonC.QTX",
              "<FEW>\r\nLine 1\r\nLine 2\r\nLine 3\r\n<LONG>\r\n" + lines + "<DO>\r\nDo it\r\n");
    display.SetGlobal("Chapter.title", "Ladders");
    display.SetGlobal("CurrentPage", 4);
    const int titleAndThreeLines = heightFor(3) - bottomHeight;
    show("50,60,0,0,<FEW>");
    const std::string fewLines = shownPixels(titleAndThreeLines);

    // Below its text, a page with a task ends the same however long the text is.
    const auto foot = [this](int rows) {
        const std::string shown = shownPixels();
        return shown.substr(shown.size() - std::size_t(rows) * control.pixelBounds().width() * 3);
    };
    show("50,60,0,0,<FEW>,<DO>");
    const int taskRows = control.pixelBounds().height() - titleAndThreeLines;
    const std::string fewLinesAndTask = foot(taskRows);

    const int stageFoot = TestHost::stageSize.height - 5;
    const int line = heightFor(1) - heightFor(0);
    for (const std::string action : {"", ",<DO>"}) {
        show("50,60,0,0,<LONG>" + action);
        const Rect bounds = control.pixelBounds();
        EXPECT_EQ(bounds.bottom, stageFoot) << action;
        EXPECT_GE(bounds.top, 0) << action;
        EXPECT_LT(bounds.top, action.empty() ? line : 2 * line) << action;
        EXPECT_EQ(shownPixels(titleAndThreeLines), fewLines) << action;
        EXPECT_EQ(shownColor(control, onButton(3)), action.empty() ? red : yellow) << action;
    }
    EXPECT_EQ(foot(taskRows), fewLinesAndTask);
    // An action text that the stage cannot hold on its own is cut too.
    show("50,60,0,0,<FEW>,<LONG>");
    EXPECT_EQ(control.pixelBounds().bottom, stageFoot);
    EXPECT_GE(control.pixelBounds().top, 0);
    EXPECT_THAT(display.authorNotes,
                ElementsAre("chapter \"Ladders\", page 4: the text of <LONG> is too long for "
                            "the stage, and what does not fit is cut off",
                            "chapter \"Ladders\", page 4: the text of <FEW> is too long for "
                            "the stage, and what does not fit is cut off"));
}

TEST_F(TeachBox, ResetRereadsTheTextAndKeepsTheStateOfNext)
{
    show("0,0,0,0,<ONE>,<DO>");
    EXPECT_FALSE(run("enablebuttonbar", "NEXT,TRUE"));
    const int height = teachBox->height();
    writeFile("lessonC.QTX", "<ONE>\r\nNow\r\ntwo\r\n<DO>\r\nDo it");

    teachBox->setVisible(false);
    teachBox->ResetTeachbox();
    EXPECT_EQ(teachBox->height(), height);

    teachBox->setVisible(true);
    teachBox->ResetTeachbox();
    EXPECT_EQ(control.pixelBounds().height(), height + heightFor(2) - heightFor(1));
    EXPECT_EQ(shownColor(control, onButton(3)), red);
}

TEST_F(TeachBox, WhileHiddenItEnablesItsCounterpartOnTheStage)
{
    layout += "<menu/>";
    show("0,0,0,0,<ONE>");
    const auto addProbe = [](WidgetList& list, std::string_view id) {
        auto probe = std::make_shared<Probe>();
        list.Add(probe, id);
        return probe;
    };
    const auto quizBack = addProbe(addProbe(display.zorderlist(), "quiz")->zlist(), "Back");
    const auto screen = engine->CreateObject<UIContext>("menu");
    screen->initialize();
    const auto screenBack = addProbe(screen->zlist(), "Back");
    const auto screenNext = addProbe(screen->zlist(), "Next");
    const auto stageNext = addProbe(display.zorderlist(), "Next");
    addProbe(display.zorderlist(), "back")->refusesEnabling = true;

    run("enablebuttonbar", "NEXT,FALSE");
    EXPECT_TRUE(stageNext->enabled);

    teachBox->setVisible(false);
    run("enablebuttonbar", "NEXT,FALSE");
    run("enablebuttonbar", "back,0");
    run("enablebuttonbar", "Exit,0");
    EXPECT_FALSE(stageNext->enabled || screenBack->enabled || teachBox->BackEnabled());
    EXPECT_TRUE(screenNext->enabled && quizBack->enabled);
}

TEST_F(TeachBox, InTopicModeBackIsDisabledOnTheFirstPage)
{
    addMenus();
    set("gTopicMode", true);
    set("TopicModeStartPage", 9);
    set("IgnoreAV", true);
    for (const int page : {9, 10}) {
        set("CurrentPage", page);
        show("0,100,0,0,<ONE>");
        EXPECT_EQ(teachBox->BackEnabled(), page == 10);
        run("showoptionmenu");
        click(menuBox, {10, 10});
        teachBox->HideOptions();
    }
    EXPECT_THAT(display.proxied, ElementsAre("[MenuBack]"));
    EXPECT_EQ(shownColor(control, onButton(1)), yellow);
}

TEST_F(TeachBox, TheOptionMenuOpensAtItsButtonAndClosesAtAPressOrHotKey)
{
    addMenus();
    show("50,200,0,0,<ONE>");

    click(control, onButton(0));
    ASSERT_TRUE(menuBox.Visible());
    EXPECT_EQ(menuBox.pixelBounds().left, 60);
    EXPECT_EQ(menuBox.pixelBounds().bottom, 200 + heightFor(1) - 15 - 3);
    EXPECT_TRUE(teachBox->KeyDown({'H', {.ctrl = true}}));
    EXPECT_FALSE(menuBox.Visible());

    run("showoptionmenu");
    click(control, {190, 40});
    EXPECT_FALSE(menuBox.Visible());

    teachBox->setVisible(false);
    EXPECT_TRUE(run("showoptionmenu", "300,400"));
    EXPECT_EQ(menuBox.pixelBounds().left, 300);
    EXPECT_EQ(menuBox.pixelBounds().bottom, 397);
}

TEST_F(TeachBox, TheTopicListOpensAboveTheOptionsButtonAndMayReplaceItself)
{
    edit("<!--more-->", R"(<topicmenu itemleft="5" itemtop="5" itemright="5" itembottom="5" maxbottom="600">
        <frame src="action.bmp"/><objectivepoints margin="2" size="10" specialcolor="red"/></topicmenu><!--more-->)");
    addMenus();
    show("50,300,0,0,<ONE>");
    set(globals::chapterId, "1A");
    engine->AddObjective("1A", "Disks", 3, 0);
    PictureBox& list = box(host::objectivesBox);

    run("showtopicmenu");
    settle();
    run("showtopicmenu");
    settle();
    ASSERT_TRUE(list.Visible());
    EXPECT_FALSE(menuBox.Visible());
    EXPECT_EQ(list.pixelBounds().left, 50);
    EXPECT_EQ(list.pixelBounds().bottom, 300 + heightFor(1) - 15 - 15);

    click(list, {15, list.clientSize().height - 15});
    EXPECT_FALSE(list.Visible());
    EXPECT_THAT(display.proxied, ElementsAre("[GotoIndex]Disks"));
}

TEST_F(TeachBox, CollapsesToAStripWithItsButtonsAndExpandsToTheSamePage)
{
    show("50,60,0,0,<TWO>,<DO>");
    const Rect expanded = control.pixelBounds();
    const Rect text = boundsOf(control, colors::black);
    const auto expectStrip = [&] {
        EXPECT_EQ(control.pixelBounds(), Rect::at({50, 60}, {200, 50}));
        EXPECT_EQ(shownColor(control, onButton(3)), yellow);
        EXPECT_TRUE(boundsOf(control, colors::black).empty());
        EXPECT_EQ(control.shape()->bounds().height(), 50);
    };
    const auto expectPage = [&] {
        EXPECT_EQ(control.pixelBounds(), expanded);
        EXPECT_EQ(boundsOf(control, colors::black), text);
        ASSERT_TRUE(control.shape());
        EXPECT_EQ(control.shape()->bounds().height(), expanded.height());
    };

    EXPECT_TRUE(run("toggletext"));
    expectStrip();
    EXPECT_EQ(globalText("TBTextToggled"), "True");
    teachBox->ResetTeachbox();
    run("showteachbox", "HIDE");
    run("showteachbox");
    expectStrip();

    run("toggletext");
    expectPage();
    EXPECT_EQ(globalText("TBTextToggled"), "False");

    run("toggletext");
    run("showteachbox", "HIDE");
    run("toggletext");
    run("showteachbox");
    expectPage();

    run("toggletext");
    show("50,60,0,0,<TWO>,<DO>");
    expectPage();
}

TEST_F(TeachBox, AStripKeepsItsTextsWhenItIsShownAgain)
{
    edit("<!--more-->", R"(<smoothtext id="Heading" location="10,2,90,30" font="Liberation Sans"
                                       size="16" bold="true" color="0,200,200">HH</smoothtext>)");
    show("50,60,0,0,<TWO>");
    run("toggletext");
    const Rect heading = boundsOf(control, rgb(0, 200, 200));
    ASSERT_FALSE(heading.empty());

    run("showteachbox", "HIDE");
    run("showteachbox");

    EXPECT_EQ(boundsOf(control, rgb(0, 200, 200)), heading);
}

TEST_F(TeachBox, WithoutAKeyColourOnlyTheStripHasAShape)
{
    edit(R"(transcolor="255,0,255")", R"(transcolor="0")");
    show("0,0,0,0,<ONE>");
    EXPECT_FALSE(control.shape());
    run("toggletext");
    EXPECT_TRUE(control.shape());
    run("toggletext");
    EXPECT_FALSE(control.shape());

    control.setAutoRedraw(false);
    control.Cls();
    control.Refresh();
    EXPECT_EQ(shownColor(control, {195, 40}), grey);
}

TEST_F(TeachBox, IsDraggedByItsTitleButNotByAButtonThere)
{
    show("50,60,0,0,<ONE>");
    const auto drop = stage.DragDrop.subscribe(
        [&](const DropEvent& event) { teachBox->moveTo(roundToPixels(event.X), roundToPixels(event.Y)); });
    setClipboardText("untouched");

    drag(control, {175, 10}, {30, 30});
    drag(control, {20, 20}, {30, 30});
    EXPECT_EQ(teachBox->Left(), 50);
    drag(control, {20, 10}, {100, 30});
    EXPECT_EQ(control.pixelBounds().origin(), (Point{150, 90}));
    EXPECT_EQ(clipboardText(), "untouched");

    set("AuthorMode", true);
    teachBox->moveTo(250, 130);
    EXPECT_EQ(clipboardText(), "230,120");
    EXPECT_EQ(beeps, 1);

    run("showteachbox");
    EXPECT_EQ(teachBox->Left(), 50);
}

TEST_F(TeachBox, HotKeysRunOneAtATimeAndOnlyWhileItShows)
{
    show("0,0,0,0,<ONE>,<DO>");
    display.onProxy = [&](const std::string&) { EXPECT_FALSE(teachBox->KeyDown({keys::right})); };

    EXPECT_TRUE(teachBox->KeyDown({'B', {true, true, true}}));
    EXPECT_FALSE(teachBox->KeyDown({'B', {.ctrl = true}}));
    EXPECT_TRUE(teachBox->KeyDown({keys::right})) << "Next keeps its keys while it is disabled";
    teachBox->setVisible(false);
    EXPECT_FALSE(teachBox->KeyDown({keys::right}));

    EXPECT_THAT(display.proxied, ElementsAre("[Back]", "[Next]"));
    EXPECT_TRUE(traced("Textbox_Keydown\t39"));
}

TEST_F(TeachBox, TakesTheCursorBackFromTheStage)
{
    show("0,0,0,0,<ONE>");
    moveMouse(control, {100, 25});
    EXPECT_THAT(display.cursors, IsEmpty());

    stage.setMousePointer(Cursor::Hourglass);
    moveMouse(control, {101, 25});
    EXPECT_THAT(display.cursors, ElementsAre(CursorRequest::Custom, CursorRequest::Default));
}

TEST_F(TeachBox, ACommandMayTurnThePageOrEndTheBoxThatRunsIt)
{
    show("0,0,0,0,<TERMS>");
    display.onProxy = [&](const std::string&) { show("0,0,0,0,<ONE>"); };
    click(control, onButton(3));
    EXPECT_EQ(control.pixelBounds().height(), heightFor(1));

    display.onProxy = [&](const std::string&) {
        gTeachbox->Cleanup();
        teachBox = engine->CreateObject<TBoxV2>("teachbox");
    };
    const WeakRef<TBoxV2> clicked = *teachBox;
    click(control, onButton(3));
    EXPECT_FALSE(clicked);

    show("0,0,0,0,<ONE>");
    const WeakRef<TBoxV2> keyed = *teachBox;
    EXPECT_TRUE(keyed->KeyDown({keys::right}));
    EXPECT_FALSE(keyed);
}

TEST_F(TeachBox, KeepsPicturesByIdFromTheFirstRemoveMediaUntilCleanup)
{
    open();
    const auto add = [&](const std::string& id) {
        auto picture = std::make_shared<Block>(id, Rect{150, 30, 190, 130});
        teachBox->AddMedia(picture);
        return picture;
    };
    const auto early = add("early");
    teachBox->RemoveMedia();
    const auto kept = add("kept");
    const auto twin = add("KEPT");
    const auto removed = add("removed");
    teachBox->RemoveMedia("Removed");
    teachBox->RemoveMedia("absent");

    show("0,0,0,0,<ONE>");
    EXPECT_EQ(shownColor(control, {160, 100}), Block::color);
    EXPECT_EQ(early->draws + twin->draws + removed->draws, 0);

    teachBox->Cleanup();
    teachBox->Cleanup();
    EXPECT_EQ(kept->cleanups, 1);
    EXPECT_EQ(removed->cleanups, 0);
    EXPECT_FALSE(registry.find("setteachbox"));
    EXPECT_TRUE(control.Visible());
    EXPECT_FALSE(control.shape());
    EXPECT_FALSE(teachBox->DoCommand("showteachbox", ""));
    EXPECT_EQ(failureOf([&] { return teachBox->Left(); }), ErrorCode::ObjectNotSet);
}

TEST_F(TeachBox, TheLayoutIsReadUpToItsFirstBadAttribute)
{
    start(layout);
    const auto read = [&](std::string_view name, std::string_view value) {
        XmlElement meta = engine->layoutSection("teachbox").cloneNode();
        meta.setAttribute(name, value);
        TeachBoxLayout result;
        skipOnError([&] { result.read(meta, *engine); });
        return result;
    };

    const TeachBoxLayout defaults = read("actiontexttop", "0");
    EXPECT_EQ((std::vector{defaults.middleHeight, defaults.actionTextLeft, defaults.actionTextRight,
                           defaults.actionTextTop, defaults.tbatGap}),
              (std::vector{50, 10, 12, 3, 0}));
    EXPECT_EQ(read("textleft", "").titleRect, (Rect{0, 0, 200, 20}));

    for (const auto& [name, value] :
         {std::pair("textleft", "-4"), {"actiontextleft", "wide"}, {"textbold", ""}}) {
        const TeachBoxLayout stopped = read(name, value);
        EXPECT_EQ(stopped.topHeight, topHeight) << name;
        EXPECT_TRUE(stopped.titleRect.empty() && stopped.layoutAttributes.empty()) << name;
    }
}

TEST_F(TeachBox, ALayoutThatCannotBeBuiltIsNamedOnEveryPage)
{
    edit(R"(topheight="30")", R"(topheigth="30")");
    EXPECT_THAT(failuresOfTwoPages(),
                Each(AllOf(HasSubstr("teach box could not be built"), HasSubstr("topheight of <teachbox>"),
                           Not(HasSubstr("Exit")))));
}

TEST_F(TeachBox, ASectionNamedInAnotherLetterCaseIsNamedAsMissingOnEveryPage)
{
    edit("<teachbox ", "<TeachBox ");
    edit("</teachbox>", "</TeachBox>");
    EXPECT_THAT(
        failuresOfTwoPages(),
        Each("The teach box could not be built. Object not set: the layout has no section \"teachbox\""));
}

TEST_F(TeachBox, ADuplicateIdEndsOnlyTheFirstInitialization)
{
    edit(R"(id="ToggleAudio")", R"(id="EXIT")");
    open();
    EXPECT_EQ(teachBox->zlist().Count(), 3);

    teachBox->initialize();
    EXPECT_EQ(teachBox->zlist().Count(), 5);
}

} // namespace
} // namespace nelvox::test
