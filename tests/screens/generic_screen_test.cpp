#include "nelvox/imaging/layout_image.h"
#include "nelvox/screens/generic_screen.h"
#include "nelvox/teachbox/teach_box.h"
#include "nelvox/widgets/layout_text.h"
#include "nelvox/widgets/link_text.h"
#include "support/failure.h"
#include "support/input.h"
#include "support/test_host.h"

namespace nelvox::test {
namespace {

using Texts = std::vector<std::string>;

class GenericScreen : public HostedTest {
protected:
    static constexpr Point dropButton{215, 110};

    GenericScreen()
    {
        writeCells("b.bmp", {40, 20}, {red, green, blue, grey}, Strip::Down);
        writeCells("drop.bmp", {20, 30}, {red, green, blue}, Strip::Down);
        writePicture("chapter.bmp", {200, 30}, grey);
        writePicture("yellow.bmp", stageSize, yellow);
        set("ChapterCount", 1);
        set("CH1Title", "Files");
        set("Chapter.id", "1a");
        start(R"(
            <splash bkg="yellow.bmp">
              <button id="Under" src="b.bmp" x="0" y="0" command="[Under]"/>
              <button id="Broken" src="b.bmp" x="right" y="0"/>
              <button id="Over" src="b.bmp" x="20" y="0" command="[Over]" shortcut="%P"/>
              <button id="Result" src="b.bmp" x="0" y="50" shortcut="R"/>
              <hyperlink id="Link" x="300" y="300" size="30" color="black" overcolor="white" downcolor="blue"
                         command="[Link]">HHH</hyperlink>
              <optionmenu id="FilterLevel" width="80" itemwidth="80" itemheight="20">
                <frame src="chapter.bmp"/><optionitem id="All" label="All" command="[All]" shortcut="^A"/>
              </optionmenu>
              <hotkey key="^\115" command="[Close]"/>
            </splash>
            <mainmenu bkg="yellow.bmp">
              <chapterbuttons src="chapter.bmp" x="10" y="100" margin="4">
                <dropbutton src="drop.bmp" states="0,1,2" command="[Drop]"/>
              </chapterbuttons>
              <topicmenu itemleft="5" itemtop="5" itemright="5" itembottom="5" maxbottom="600">
                <frame src="chapter.bmp"/>
                <objectivepoints margin="2" specialcolor="blue" size="10"/>
              </topicmenu>
              <button id="Go" src="b.bmp" x="0" y="0" command="[Go]" shortcut="G"/>
            </mainmenu>
            <chaptersummary bkg="yellow.bmp">
              <summarypoints bulletsrc="none.png" x="30" y="100" textoffsetx="20" textoffsety="2" textwidth="45"
                             margin="10" size="12" linewrap="true"/>
            </chaptersummary>
            <chapterobjectives bkg="yellow.bmp">
              <objectivepoints x="10" y="100" margin="6" maxpoints="5" overflowx="400" overflowy="150" size="12"/>
            </chapterobjectives>)");
    }

    std::shared_ptr<UIContext> show(std::string_view section)
    {
        auto screen = engine->CreateObject<UIContext>(section);
        screen->initialize();
        display.Draw();
        return screen;
    }

    void declareObjectives(int count)
    {
        while (declared < count) {
            ++declared;
            engine->AddObjective("1A", "Topic " + std::to_string(declared),
                                 static_cast<std::int16_t>(declared + 2), 0);
        }
        engine->InitObjectives();
    }

    std::shared_ptr<UIContext> openDropdown()
    {
        declareObjectives(2);
        display.onProxy = [this](const std::string& command) {
            if (command.starts_with("[Drop]"))
                run("ShowDropdown", command.substr(command.find(']') + 1));
        };
        auto menu = show("mainmenu");
        click(stage, dropButton);
        display.proxied.clear();
        return menu;
    }

    int declared = 0;
    PictureBox& popup = box(host::objectivesBox);
};

TEST_F(GenericScreen, ComposesOnceAndThenRepaintsTheStage)
{
    const auto splash = show("splash");
    EXPECT_EQ(colorAt(stage, {59, 0}), red) << "a failing widget does not keep the later ones off the screen";

    splash->zlist().Item("Over")->setVisible(false);
    stage.Cls();
    offscreen.setBackColor(blue);
    splash->Draw(offscreen);
    EXPECT_EQ(colorAt(stage, {59, 0}), red);
    EXPECT_EQ(colorAt(offscreen, {59, 0}), blue);

    splash->needcomp = true;
    splash->Draw(offscreen);
    EXPECT_EQ(colorAt(offscreen, {59, 0}), yellow);
}

TEST_F(GenericScreen, MouseAndKeysBecomeCommands)
{
    stage.setScaleMode(Unit::Twips);
    show("splash");
    click(stage, {30, 10});
    click(stage, {10, 10});
    pressKey(stage, 'P', {.ctrl = true, .alt = true});
    pressKey(stage, keys::f4, {.ctrl = true});
    pressKey(stage, 'R');
    EXPECT_EQ(display.proxied, (Texts{"[Over]", "[Under]", "[Over]", "[Close]"}));
}

TEST_F(GenericScreen, LinkFollowsTheMouseOnTheStageAndRunsOnlyForAWholeClick)
{
    constexpr Point link{310, 320};
    constexpr Point elsewhere{700, 500};
    const auto shows = [this](Color color) { return !boundsOf(stage, color).empty(); };
    show("splash");

    moveMouse(stage, link);
    EXPECT_TRUE(shows(colors::white) && !shows(colors::black));
    press(stage, link);
    EXPECT_TRUE(shows(blue) && !shows(colors::white));
    release(stage, elsewhere);
    press(stage, elsewhere);
    release(stage, link);
    EXPECT_EQ(display.proxied, Texts{});

    click(stage, link);
    click(stage, elsewhere);
    EXPECT_EQ(display.proxied, Texts{"[Link]"});
    EXPECT_TRUE(shows(colors::black) && !shows(colors::white));
}

TEST_F(GenericScreen, PopupMenuOpensAboveItsPointAndLeavesWithItsScreen)
{
    PictureBox& menuBox = box(host::filterMenuBox);
    const auto splash = show("splash");
    EXPECT_FALSE(menuBox.Visible());

    run("ShowPopupMenu", "FilterLevel,100,200");
    EXPECT_EQ(menuBox.pixelBounds(), (Rect{100, 167, 180, 197}));
    click(menuBox, {10, 10});
    EXPECT_FALSE(menuBox.Visible());
    pressKey(stage, 'A', {.ctrl = true});
    EXPECT_EQ(display.proxied, (Texts{"[All]", "[All]"}));

    run("ShowPopupMenu", "FilterLevel,100,200");
    splash->Cleanup();
    EXPECT_FALSE(menuBox.Visible());
}

TEST_F(GenericScreen, CommandMayReplaceTheScreenThatRunsIt)
{
    const std::weak_ptr splash = show("splash");
    display.onProxy = [this](const std::string&) {
        display.RemoveAll(nullptr);
        show("chaptersummary");
    };
    click(stage, {30, 10});
    click(stage, {30, 10});
    EXPECT_EQ(display.proxied, Texts{"[Over]"});
    EXPECT_TRUE(splash.expired());
    EXPECT_EQ(stage.MousePointer(), Cursor::Default);
}

TEST_F(GenericScreen, FirstScreenKeepsTheVerbsAndItsPlace)
{
    const auto first = show("splash");
    const auto twin = engine->CreateObject<UIContext>("splash");
    EXPECT_EQ(failureOf([&] { twin->initialize(); }), ErrorCode::DuplicateKey);
    twin->Cleanup();
    EXPECT_EQ(display.zorderlist().Item("splash"), first);
    EXPECT_EQ(registry.Item("summarypoint"), first);

    first->Cleanup();
    click(stage, {30, 10});
    EXPECT_TRUE(display.zorderlist().empty());
    EXPECT_EQ(registry.find("summarypoint"), nullptr);
    EXPECT_EQ(display.proxied, Texts{});
}

TEST_F(GenericScreen, RefusesOnlyInvalidParametersWithAMessage)
{
    const auto splash = show("splash");
    EXPECT_FALSE(splash->DoCommand("other", ""));
    EXPECT_TRUE(failureOf([&] { return splash->DoCommand("ShowPopupMenu", "Absent,1,2"); }));
    EXPECT_FALSE(splash->DoCommand("summarypoint", Nothing));
    EXPECT_EQ(messages, Texts{"invalid params sent to UIContext_DoCommand"});
}

TEST_F(GenericScreen, SummaryPointsStackByTheHeightOfTheirTexts)
{
    writeFile("lessonC.QTX", "<LONG>\r\none two three\r\n");
    engine->CreateObject("teachbox");
    run("showsummary");
    for (const char* point : {"one", "<LONG>", "last"})
        EXPECT_TRUE(run("SummaryPoint", point));

    const auto screen = display.zorderlist().itemAs<UIContext>("chaptersummary");
    const auto bullet = [&](const std::string& n) { return screen->zlist().itemAs<cImage>("bullet" + n); };
    const int line = lineHeight(Font::inPoints("", 12, false));
    EXPECT_EQ(bullet("1")->X, 30);
    EXPECT_EQ(bullet("1")->Y, 100);
    EXPECT_EQ(bullet("2")->Y, 100 + 2 + line + 10);
    EXPECT_EQ(bullet("3")->Y, bullet("2")->Y + 2 + 3 * line + 10);

    display.Draw();
    EXPECT_NEAR(boundsOf(stage, colors::black).left, 50, 3);
}

TEST_F(GenericScreen, SecondColumnOfObjectivesNeverHoldsASingleRow)
{
    for (const auto& [rows, inFirstColumn] : {std::pair{5, 5}, {6, 4}, {9, 5}}) {
        declareObjectives(rows);
        const auto screen = engine->CreateObject<UIContext>("chapterobjectives");
        ASSERT_EQ(screen->zlist().Count(), 1 + rows);

        Point expected{10, 100};
        for (int n = 1; n <= rows; ++n) {
            if (n == inFirstColumn + 1)
                expected = {400, 150};
            const auto row = screen->zlist().itemAs<UILinkTextV2>("Obj_" + std::to_string(n));
            EXPECT_EQ((Point{row->X, row->Y}), expected) << n << " of " << rows;
            expected.y += row->height() + 6;
        }
        screen->Cleanup();
    }
}

TEST_F(GenericScreen, FilteredObjectivesLeaveNoGapInTheList)
{
    writeFile("lesson.lvl", R"(
        <paths>
          <filters><filter id="0"/><filter id="1"><include level="1"/></filter></filters>
          <chapter id="1A"><topic title="Topic 1" lvl="2"/><topic title="Topic 2" lvl="1"/></chapter>
        </paths>)");
    engine->LoadFilter();
    declareObjectives(2);
    run("setfilterlevel", "1");

    const auto screen = show("chapterobjectives");
    EXPECT_EQ(screen->zlist().itemAs<UILinkTextV2>("Obj_1")->Text, "Topic 2");
    EXPECT_EQ(screen->zlist().find("Obj_2"), nullptr);
}

TEST_F(GenericScreen, ClickOnAnObjectiveRunsItsCommandOnce)
{
    declareObjectives(2);
    show("chapterobjectives");
    click(stage, {20, 108});
    click(stage, {700, 500});
    EXPECT_EQ(display.proxied, Texts{"[GotoIndex]Topic 1"});
}

TEST_F(GenericScreen, PressBesideTheDropdownOnlyClosesIt)
{
    const auto menu = openDropdown();
    EXPECT_TRUE(popup.Visible());
    moveMouse(stage, {10, 10});
    EXPECT_EQ(colorAt(stage, {10, 10}), red);
    EXPECT_EQ(colorAt(stage, dropButton), blue);

    click(stage, {10, 10});
    EXPECT_FALSE(popup.Visible());
    EXPECT_EQ(colorAt(stage, dropButton), red);
    EXPECT_EQ(display.proxied, Texts{});

    click(stage, {10, 10});
    EXPECT_EQ(display.proxied, Texts{"[Go]"});
}

TEST_F(GenericScreen, DropdownRowMayRemoveTheMenu)
{
    const std::weak_ptr menu = openDropdown();
    display.onProxy = [this](const std::string&) { display.RemoveAll(nullptr); };
    click(popup, {15, popup.clientSize().height - 15});
    EXPECT_EQ(display.proxied, Texts{"[GotoIndex]Topic 2"});
    EXPECT_TRUE(menu.expired());
}

TEST_F(GenericScreen, DropdownLeavesWithItsScreen)
{
    openDropdown()->Cleanup();
    EXPECT_FALSE(popup.Visible());
}

} // namespace
} // namespace nelvox::test
