#include "engine/recording_handler.h"
#include "nelvox/widgets/chapter_button.h"
#include "support/failure.h"
#include "support/test_host.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> idsOf(const WidgetList& list)
{
    std::vector<std::string> ids;
    for (const auto& object : list)
        ids.push_back(object->ID());
    return ids;
}

class Layout : public HostedTest {
protected:
    XmlElement build(std::string_view tag)
    {
        return engine->loadLayout(tag, screen, screen.zlist(), screen.hotkeys());
    }

    TestOwner screen{*this};
};
using HostLayout = Layout;

TEST_F(Layout, ABrokenFileIsReportedWithItsNameAndLineAndYieldsNothing)
{
    start("<splash/>\n\n<menu>");
    EXPECT_THAT(messages, ElementsAre(testing::MatchesRegex(
                              "Problem parsing Layout data:\r\n0a/ui/ui\\.layout\r\n.+\r\nline: 3")));
    EXPECT_FALSE(engine->GetLayoutMeta("//splash"));
    EXPECT_FALSE(build("splash"));
}

TEST_F(Layout, TheHostIsAskedForEitherDocumentClass)
{
    display.documentClasses = {"MSXML.DOMDocument"};
    start("<splash/>");
    EXPECT_TRUE(build("splash"));

    display.documentClasses.clear();
    engine->LoadLayoutFile();
    EXPECT_THAT(messages, ElementsAre(testing::StartsWith("429\r\n")));
    EXPECT_EQ(lastMessage.title, "Creating DOMDocument");
    EXPECT_TRUE(failureOf([&] { return engine->GetLayoutMeta("//splash"); }));
    EXPECT_FALSE(build("splash"));
}

TEST_F(Layout, WidgetsFollowTheBackgroundInOrderAndAFaultyOneStopsNothing)
{
    writePicture("back.bmp", {20, 20}, blue, {{{0, 0, 5, 5}}});
    start(R"(<page bkg="back.bmp" transparentcolor="255,0,255">
        <smoothtext id="Text" location="0,50,90,20">Hello</smoothtext>
        <!-- a comment -->
        <button id="NoPicture"/>
        <Button id="WrongCase" src="back.bmp"/>
        <image id="TEXT" src="back.bmp"/>
        <listbox id="NoWidget"/>
        <image id="Image" src="none.bmp"/>
        <roundrect id="Round"/>
        <multistate id="States"/>
        <frame id="Frame"/>
        <hyperlink id="Link"/>
    </page>)");

    EXPECT_EQ(build("page").attribute("bkg"), "back.bmp");
    EXPECT_THAT(idsOf(screen.zlist()),
                ElementsAre("", "Text", "NoPicture", "Image", "Round", "States", "Frame", "Link"));
    EXPECT_TRUE(screen.zlist().Item("NoPicture")->Visible());

    stage.setBackColor(green);
    screen.zlist().Item(1)->Draw(stage);
    EXPECT_EQ(colorAt(stage, {4, 4}), green);
    EXPECT_EQ(colorAt(stage, {5, 5}), blue);
}

TEST_F(Layout, AnOptionMenuNeedsAnIdToBeKeptUnder)
{
    start("<page><optionmenu/><optionmenu id='Menu'/></page>");
    build("page");
    EXPECT_EQ(screen.zlist().Count(), 1);
    EXPECT_TRUE(screen.zlist().find("menu"));
}

TEST_F(Layout, ASecondBuildCleansUpTheWidgetsButKeepsTheHotKeys)
{
    start(R"(<one><button id="Go" src="x" shortcut="G"/><hotkey key="^q" command="[First]"/></one>
        <two><hotkey command="[NoKey]"/><hotkey key="^Q" command="[Second]"/><hotkey key="Y"/>
        <hotkey key="y" command="[Y]"/><hotkey key="X" command="[X]"/></two>)");
    build("one");
    ASSERT_TRUE(screen.hotkeys().find("G"));
    build("two");

    EXPECT_THAT(std::vector(screen.hotkeys().begin(), screen.hotkeys().end()),
                ElementsAre("[First]", "", "[X]"));
    EXPECT_TRUE(screen.zlist().empty());
}

TEST_F(Layout, ASectionNameIsNeverAQuery)
{
    start("<one><roundrect id='Round'/></one>");
    for (const char* name : {"ONE", "*", "none|//one", "one/roundrect", "["}) {
        build("one");
        EXPECT_FALSE(build(name)) << name;
        EXPECT_TRUE(screen.zlist().empty());
    }
}

class ChapterMenu : public Layout {
protected:
    ChapterMenu()
    {
        writePicture("chapter.bmp", {200, 40}, blue);
        start(R"(<mainmenu><chapterbuttons src="chapter.bmp" x="30" y="100" margin="10">
            <dropbutton command="showdropdown"/></chapterbuttons></mainmenu>)");
        set(globals::chapterCount, "3");
        set(globals::chapterTitle(2), "Folders");
    }

    /// Each button as "chapter@left,top", and a "+" if it is complete.
    std::vector<std::string> column()
    {
        build("mainmenu");
        std::vector<std::string> buttons;
        for (const auto& object : screen.zlist()) {
            const auto& button = dynamic_cast<const UIChapterButton&>(*object);
            buttons.push_back(button.Chapter + "@" + std::to_string(button.Left()) + "," +
                              std::to_string(button.Top()) + (button.Complete ? "+" : ""));
        }
        return buttons;
    }
};

TEST_F(ChapterMenu, StacksAButtonForEachChapterAndMovesTheSpecialOneAlone)
{
    traceLines.clear();
    EXPECT_THAT(column(), ElementsAre("1A@30,100", "1B@30,150", "1C@30,200"));
    EXPECT_EQ(screen.zlist().itemAs<UIChapterButton>("ChapBtn2")->Title, "Folders");
    EXPECT_THAT(traceLines, testing::Contains("OrvaneInterface.loadLayout\tFilters OFF\t").Times(3));

    set(globals::specialChapter, "1B,20,-5");
    EXPECT_THAT(column(), ElementsAre("1A@30,100", "1B@50,145", "1C@30,200"));
    set(globals::specialChapter, "1A,7");
    EXPECT_THAT(column(), ElementsAre("1A@37,100", "1B@30,150", "1C@30,200"));
    set(globals::specialChapter, "1b,20,-5");
    EXPECT_THAT(column(), ElementsAre("1A@30,100", "1B@30,150", "1C@30,200"));
}

TEST_F(ChapterMenu, ClosesTheGapOfAChapterThatIsFilteredOrUnlisted)
{
    set(globals::chapterCount, 4);
    writeFile("lesson.lvl", R"(<l><filters><filter id="0"><include level="1"/></filter></filters>
        <chapter id="1A" lvl="1"/><chapter id="1B" lvl="2"/><chapter id="1D" lvl="1"/></l>)");
    engine->LoadFilter();

    EXPECT_THAT(column(), ElementsAre("1A@30,100", "1D@30,150"));
    EXPECT_THAT(idsOf(screen.zlist()), ElementsAre("ChapBtn1", "ChapBtn4"));
    EXPECT_TRUE(traced("Skipping chapter 3"));
}

TEST_F(ChapterMenu, MarksAChapterWhoseEveryPageButTheFirstWasSeen)
{
    engine->AddObjective("1A", "Last", 3, 0);
    engine->AddObjective("1B", "Last", 3, 0);
    engine->PageTouched("1A", 3);
    engine->PageTouched("1B", 2);
    engine->PageTouched("1B", 3);
    EXPECT_THAT(column(), ElementsAre("1A@30,100", "1B@30,150+", "1C@30,200"));
}

TEST_F(ChapterMenu, HoldsTheChapterCountToTheAlphabet)
{
    set(globals::chapterCount, 30000);
    EXPECT_EQ(column().size(), 26U);
    set(globals::chapterCount, "several");
    EXPECT_THAT(column(), IsEmpty());
}

TEST_F(HostLayout, SendsPicturesAsCommandsAndPutsTextsInTheDisplayList)
{
    const auto handler = RecordingHandler::of(registry, {"SetBackground", "SetImage", "ShowImage"});
    start(R"(<intro>
        <image id="a" src="a.png" x="12.5" y="13.5" transparentcolor="" visible="false"/>
        <!-- a comment -->
        <smoothtext id="Text" location="400,300,right,bottom" size="20" color="red">Hello</smoothtext>
        <SmoothText id="WrongCase" location="0,0,9,9"/>
        <image id="b" src="b.png" x="1" y="2"/>
    </intro>)");
    engine->ShowLayout("intro");

    EXPECT_THAT(handler->calls, ElementsAre("SetBackground(Null)", "SetImage(a a.png 12 14 1)",
                                            "ShowImage(a)", "SetImage(b b.png 1 2)"));
    EXPECT_THAT(idsOf(display.zorderlist()), ElementsAre("Text"));
    display.Draw();
    EXPECT_GE(boundsOf(stage, red).left, 400);
    EXPECT_EQ(failureOf([&] { engine->ShowLayout("intro"); }), ErrorCode::DuplicateKey);
}

TEST_F(HostLayout, TheFirstFaultEndsIt)
{
    const auto handler = RecordingHandler::of(registry, {"SetBackground", "SetImage"});
    start(R"(<intro bkg="back.png"><image id="a" x="left" y="0"/><image id="b" x="0" y="0"/></intro>)");

    EXPECT_TRUE(failureOf([&] { engine->ShowLayout("missing"); }));
    EXPECT_TRUE(failureOf([&] { engine->ShowLayout("intro"); }));
    EXPECT_THAT(handler->calls, ElementsAre("SetBackground(back.png)"));
}

TEST_F(HostLayout, ThePageNumberShowsItsGlobal)
{
    start(R"(<definedobjects><smoothtext id="Other"/>
        <smoothtext id="PageDisplay" value="Page" location="600,500,200,40" size="20" color="red"/>
    </definedobjects>)");
    set("Page", "Page 3 of 9");

    EXPECT_TRUE(run("showpagenumber"));
    display.Draw();
    EXPECT_GE(boundsOf(stage, red).top, 500);
}

TEST_F(HostLayout, APageNumberWithoutItsSectionSaysWhichItLacks)
{
    start(
        R"(<DefinedObjects><smoothtext id="PageDisplay" value="Page" location="0,0,9,9"/></DefinedObjects>)");

    EXPECT_THAT([&] { run("showpagenumber"); },
                testing::ThrowsMessage<Error>(testing::AllOf(testing::HasSubstr("section \"definedobjects\""),
                                                             testing::Not(testing::HasSubstr("<>")))));
}

} // namespace
} // namespace nelvox::test
