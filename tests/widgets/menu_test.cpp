#include "nelvox/widgets/link_text.h"
#include "nelvox/widgets/option_menu.h"

#include "nelvox/core/objective.h"
#include "support/input.h"
#include "support/screenshot.h"
#include "support/test_host.h"

namespace nelvox::test {

namespace {

using Commands = std::vector<std::string>;

int differingPixels(const PixelBuffer& a, const PixelBuffer& b)
{
    int count = 0;
    for (int y = 0; y < a.size().height; ++y) {
        for (int x = 0; x < a.size().width; ++x)
            count += a.view().colorAt({x, y}) != b.view().colorAt({x, y}) ? 1 : 0;
    }
    return count;
}

class Menus : public HostedTest {
protected:
    static constexpr Point firstRow{110, 18};
    static constexpr Point secondRow{110, 38};
    static constexpr Point topicRow{110, 68};
    static constexpr Point secondObjective{40, 40};

    Menus()
    {
        writePicture("frame.bmp", {18, 18}, blue, {{{0, 0, 2, 2}, green}, {{0, 6, 6, 12}, yellow}});
        start(R"(<teachbox><topicmenu itemleft="10" itemtop="10" itemright="10" itembottom="12"
                   maxbottom="600" maxwidth="200"><frame src="frame.bmp"/>
                   <objectivepoints margin="4" size="10" specialcolor="red" overcolor="blue"/>
                 </topicmenu></teachbox>)");

        VariantCollection objectives;
        for (const char* name : {"CH1start", "Folders"}) {
            auto objective = std::make_shared<cObjective>();
            objective->setTitle(name);
            objectives.Add(objective);
        }
        set("1AOBJs", objectives);
        set(globals::chapterId, "1A");
    }

    std::shared_ptr<UIOptionMenuV2> makeMenu(const std::string& command, const std::string& shape = "green")
    {
        auto menu = std::make_shared<UIOptionMenuV2>();
        menu->initialize(owner, element(R"(
            <optionmenu width="160" itemleft="8" itemtop="8" itemwidth="120" itemheight="20" size="10">
              <frame src="frame.bmp" shapecolor=")" +
                                        shape + R"(">
                <piece id="topleft" left="0" top="0" width="6" height="6"/>
                <piece id="topmid" left="6" top="0" width="6" height="6"/>
                <piece id="midleft" left="12" top="6" width="6" height="6"/>
                <piece id="bottommid" left="6" top="12" width="6" height="6"/></frame>
              <colordef id="normal" bkg="white"/><colordef id="rollover" bkg="yellow"/>
              <colordef id="down" bkg="red"/>
              <optionitem id="A" label="One" command=")" +
                                        command + R"("/>
              <optionitem id="B" label="Two" command="[B]"/>
              <optionitem id="Line" type="separator"/>
              <optionitem id="Topics" label="Topics" command="[GoTo]"/>
            </optionmenu>)"));
        return menu;
    }

    TestOwner owner{*this};
    PictureBox& menuBox = box(host::optionMenuBox);
    PictureBox& popupBox = box(host::objectivesBox);
};

} // namespace

TEST_F(Menus, FrameTilesItsEdgesAndACutTileCoversTheCornersFirstRow)
{
    UIFrame frame;
    frame.initialize(owner, element(R"(<frame src="frame.bmp" bkgcolor="red" shapecolor="green"/>)"));
    popupBox.setPixelBounds({0, 0, 50, 40});
    frame.Draw(popupBox);

    EXPECT_EQ(boundsOf(popupBox, red), (Rect{6, 6, 44, 34}));
    EXPECT_EQ(boundsOf(popupBox, yellow), (Rect{0, 6, 6, 35}));
    EXPECT_TRUE(popupBox.shape());
    frame.Cleanup();
    EXPECT_FALSE(popupBox.shape());
}

TEST_F(Menus, FrameInABorderedBoxStartsAtTheCornerOfItsInside)
{
    UIFrame frame;
    frame.initialize(owner, element(R"(<frame src="frame.bmp" bkgcolor="red"/>)"));
    popupBox.setBorderStyle(Border::Single);
    popupBox.setPixelBounds({0, 0, 50, 40});
    frame.Draw(popupBox);

    const auto [width, height] = popupBox.clientSize();
    EXPECT_EQ(boundsOf(popupBox, green), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(boundsOf(popupBox, blue), (Rect{0, 0, width - 1, height - 1}));
    EXPECT_EQ(colorAt(popupBox, {width - 1, height - 1}), red);
    EXPECT_TRUE(boundsOf(popupBox, colors::black).empty());
}

TEST_F(Menus, OpensAboveItsAnchorOrElseBelowItAndStaysOnTheStage)
{
    const auto menu = makeMenu("[A]");
    const std::pair<Point, Point> cases[] = {
        {{50, 300}, {50, 204}}, {{790, 10}, {640, 43}}, {{-5, 700}, {-5, 502}}};
    for (const auto& [anchor, origin] : cases) {
        menu->Draw(anchor.x, anchor.y, 30);
        EXPECT_EQ(menuBox.pixelBounds(), Rect::at(origin, {160, 93}));
    }
}

TEST_F(Menus, OnlyTheMenuThatDrewLastActsAndItsCommandMayDestroyIt)
{
    const auto first = makeMenu("[First]");
    auto second = makeMenu("[Second]", "black");
    first->Draw(50, 300, 0);
    second->Draw(50, 300, 0);
    EXPECT_FALSE(menuBox.shape());

    display.onProxy = [&](const std::string&) {
        EXPECT_FALSE(menuBox.Visible());
        std::exchange(second, nullptr)->Cleanup();
    };
    click(menuBox, firstRow);
    EXPECT_EQ(display.proxied, Commands{"[Second]"});
}

TEST_F(Menus, AReleaseOnAnotherRowRunsNothingAndLeavesTheWindowUsable)
{
    const auto menu = makeMenu("[A]");
    int stageClicks = 0;
    const Subscription counting = stage.Click.subscribe([&] { ++stageClicks; });
    menu->Draw(50, 300, 0);

    press(menuBox, firstRow);
    release(menuBox, secondRow);
    moveMouse(menuBox, firstRow);
    click(stage, {700, 20});
    EXPECT_EQ(display.proxied, Commands{});
    EXPECT_EQ(stageClicks, 1);
}

TEST_F(Menus, LooksAsNewAfterHoveringAndAfterTheHostHidIt)
{
    const auto menu = makeMenu("[A]");
    menu->Draw(50, 300, 0);
    const PixelBuffer fresh = screenshot(menuBox);

    moveMouse(menuBox, firstRow);
    EXPECT_EQ(shownColor(menuBox, firstRow), yellow);
    moveMouse(menuBox, secondRow);
    moveMouse(stage, {700, 20});
    EXPECT_EQ(differingPixels(screenshot(menuBox), fresh), 0);

    press(menuBox, firstRow);
    EXPECT_EQ(shownColor(menuBox, firstRow), red);
    menuBox.setVisible(false);
    release(stage, {700, 20});
    menu->Draw(50, 300, 0);
    EXPECT_EQ(differingPixels(screenshot(menuBox), fresh), 0);
}

TEST_F(Menus, TopicListOpensBesideTheMenuAndItsCommandMayDestroyBoth)
{
    auto menu = makeMenu("[A]");
    menu->Draw(50, 300, 0);
    click(menuBox, topicRow);
    ASSERT_TRUE(popupBox.Visible());
    EXPECT_TRUE(menu->Locked());
    EXPECT_EQ(popupBox.pixelBounds().origin(), (Point{210, 189}));

    const PixelBuffer fresh = screenshot(popupBox);
    moveMouse(popupBox, secondObjective);
    EXPECT_GT(differingPixels(screenshot(popupBox), fresh), 0);
    moveMouse(popupBox, {190, 8});
    EXPECT_EQ(differingPixels(screenshot(popupBox), fresh), 0);

    display.onProxy = [&](const std::string&) { std::exchange(menu, nullptr)->Cleanup(); };
    click(popupBox, secondObjective);
    EXPECT_EQ(display.proxied, Commands{"[GotoIndex]Folders"});
    EXPECT_FALSE(popupBox.Visible() || menuBox.Visible());
}

TEST_F(Menus, AClickElsewhereClosesTheTopicListAndItsMenu)
{
    const auto menu = makeMenu("[A]");
    menu->Draw(50, 300, 0);
    click(menuBox, topicRow);
    click(stage, {700, 20});
    EXPECT_FALSE(popupBox.Visible() || menuBox.Visible() || menu->Locked());
    EXPECT_EQ(display.proxied, Commands{});
}

TEST_F(Menus, RowsFollowTheirConditionsAndTheLevelInForce)
{
    writeFile("lesson.lvl",
              R"(<f><filters><filter id="0" label="All"/><filter id="2" label="Few"/></filters></f>)");
    engine->LoadFilter();
    const auto menu = std::make_shared<UIOptionMenuV2>();
    menu->initialize(owner, element(R"(
        <optionmenu width="160" itemwidth="160" itemheight="20" size="10"><frame src="frame.bmp"/>
          <colordef id="normal" bkg="white" outline="white" txt="red"/>
          <optionitem id="Label" label="ready|HHH" command="[A]" shortcut="^O|\112"/>
          <optionitem id="Guarded" label="" enabled="NOT ready" command="[B]" shortcut="^o"/>
          <optionitem id="Filter:0" command="[C]"/><optionitem id="Filter:2" command="[D]"/>
          <optionitem id="Filter:9' or '1'='1" command="[E]"/>
        </optionmenu>)"),
                     UIOptionMenuV2::Kind::Filter);
    const auto enabled = [&](std::string_view id) { return menu->items.Item(id)->Enabled(); };
    const auto firstRowHasLabel = [&] {
        menu->Draw(0, 300, 0);
        const Rect ink = boundsOf(box(host::filterMenuBox), red);
        return !ink.empty() && ink.top < 20;
    };

    EXPECT_FALSE(enabled("Filter:0"));
    EXPECT_TRUE(enabled("Filter:2") && enabled("Filter:9' or '1'='1") && enabled("Guarded"));
    EXPECT_FALSE(firstRowHasLabel());
    set("ready", true);
    EXPECT_FALSE(enabled("Guarded"));
    EXPECT_TRUE(firstRowHasLabel());
    EXPECT_EQ(owner.hotkeys().Item("^O") + owner.hotkeys().Item("\\112"), "[A][A]");
}

TEST_F(Menus, TopicListLeavesOutHiddenTopicsAndStaysOnTheStage)
{
    engine->AddObjective("1B", "Hidden", 3, 0);
    engine->AddObjective("1B", "Without a level", 4, 0);
    const auto menu = makeMenu("[A]");
    const auto open = [&](Point anchor) {
        const auto popup = std::make_shared<UIObjPopup>();
        popup->Intialize(*menu, engine->GetLayoutMeta("//topicmenu"));
        popup->InitInstance("1B", anchor.x, anchor.y);
        return popup;
    };
    EXPECT_EQ(open({700, 10})->zlist().Count(), 4);
    EXPECT_EQ(popupBox.pixelBounds().origin(), (Point{598, 2}));

    writeFile("lesson.lvl", R"(<f><filters><filter id="0"/></filters><chapter id="1B">
        <topic title="Hidden" lvl="1"/><topic title="Without a level"/></chapter></f>)");
    engine->LoadFilter();
    const auto popup = open({-9, 590});
    EXPECT_EQ(popup->zlist().Count(), 3);
    EXPECT_EQ(popup->zlist().Item(3)->Command(), "[GotoIndex]Without a level");
    EXPECT_EQ(popupBox.pixelBounds().left, 2);
    EXPECT_EQ(popupBox.pixelBounds().bottom, 585);
}

TEST_F(Menus, AnAmpersandInATitleShowsAsWrittenWhileTheLayoutsOwnMarksALetter)
{
    const auto menu = makeMenu("[A]");
    const auto widthOfRow = [&](const std::string& title) {
        engine->AddObjective("1C", title, 3, 0);
        const auto popup = std::make_shared<UIObjPopup>();
        popup->Intialize(*menu, engine->GetLayoutMeta("//topicmenu"));
        popup->InitInstance("1C", 100, 100);
        const auto rows = popup->zlist().Count();
        return std::dynamic_pointer_cast<UILinkTextV2>(popup->zlist().Item(rows))->width();
    };
    UILinkTextV2 layoutLink;
    layoutLink.initialize(owner, element(R"(<hyperlink size="10">Q&amp;&amp;A</hyperlink>)"));
    layoutLink.Draw(popupBox, UILinkTextV2::Pass::MeasureOnly);

    const int shown = widthOfRow("Q&A");
    EXPECT_GT(shown, widthOfRow("QA"));
    EXPECT_EQ(layoutLink.width(), shown);
}

TEST_F(Menus, ALinkCentresItsBulletWhereverItIsPut)
{
    writeCells("status.bmp", {6, 6}, {red, yellow}, Strip::Down);
    UILinkTextV2 link;
    link.initialize(owner, element(R"(<hyperlink multistate="true" src="status.bmp" states="0,1" x="10" y="40"
                                                 textoffsetx="20" size="12">Topic</hyperlink>)"));
    link.X = 300;
    link.currentStatus = 1;

    const int height = link.Draw(stage, UILinkTextV2::Pass::MeasureOnly);
    EXPECT_TRUE(boundsOf(stage, yellow).empty());
    EXPECT_EQ(link.TextWidth, stageSize.width - 320);

    link.Draw(stage);
    EXPECT_EQ(boundsOf(stage, yellow), Rect::at({300, 40 + (height - 6) / 2}, {6, 6}));
}

} // namespace nelvox::test
