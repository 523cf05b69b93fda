#include "engine/recording_handler.h"
#include "nelvox/engine/command_dispatch.h"
#include "support/failure.h"
#include "support/input.h"
#include "support/test_host.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Commands = HostedTest;

TEST_F(Commands, OnlyABareVerbReachesItsHandlerAndTheRestGoesToTheHost)
{
    const auto handler = RecordingHandler::of(registry, {"play"});
    start();
    for (const char* command : {"Play", "[PLAY]", "[play]1,2", "GotoIndex", "[Exit]", "["})
        engine->ExecuteCommand(command, "x");

    EXPECT_THAT(handler->calls, ElementsAre("Play(x)", "PLAY(x)"));
    EXPECT_THAT(display.proxied, ElementsAre("[play]1,2", "[GotoIndex]", "[Exit]", "["));
}

TEST_F(Commands, AFailureIsTracedAndNotPassedToTheHost)
{
    const auto handler = RecordingHandler::of(registry, {"hostverb"});
    handler->onCommand = [] { throw std::runtime_error("the host's own failure"); };
    start();
    engine->ExecuteCommand("setfilterlevel", Nothing);
    EXPECT_NO_THROW(engine->ExecuteCommand("[HostVerb]", Nothing));

    EXPECT_TRUE(traced("setfilterlevel failed: "));
    EXPECT_TRUE(traced("[HostVerb] failed: the host's own failure"));
    EXPECT_THAT(display.proxied, IsEmpty());
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Commands, AHandlerMayUnregisterItselfWhileItRuns)
{
    start();
    const int ownVerbs = registry.Count();
    RecordingHandler& handler = *RecordingHandler::of(registry, {"quit", "other"});
    handler.onCommand = [&] { engine->UnregisterCommands(handler); };

    engine->ExecuteCommand("quit", Nothing);
    EXPECT_EQ(registry.Count(), ownVerbs);
}

TEST_F(Commands, AVerbThatTheHostRegisteredFirstStaysTheHosts)
{
    const auto handler = RecordingHandler::of(registry, {"GotoHowTo"});
    start();
    engine->Cleanup();
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.Item(1), handler);
}

TEST_F(Commands, WrongValuesAndUnknownVerbsAreToldAndDoNothing)
{
    start();
    EXPECT_FALSE(engine->DoCommand("gotohowto", 3));
    EXPECT_FALSE(engine->DoCommand("gotohowto", StringArray{"a"}));
    EXPECT_FALSE(engine->DoCommand("Dance", Nothing));

    const std::string invalid = "invalid params sent to OrvaneInterface_DoCommand";
    EXPECT_THAT(messages, ElementsAre(invalid, invalid, "Command 'Dance' not handled by OrvaneInterface"));
    EXPECT_THAT(display.proxied, IsEmpty());
}

TEST_F(Commands, HowToIsTheChapterAfterTheLastAndGotoAsksForTheTopicMenu)
{
    start();
    EXPECT_TRUE(run("GotoHowTo"));
    set(globals::chapterCount, "5");
    run("gotohowto", VariantArray{1});
    EXPECT_FALSE(run("goto"));
    EXPECT_THAT(display.proxied, ElementsAre("[GotoLesson]1A", "[GotoLesson]1F", "[showtopicmenu]"));
}

TEST_F(Commands, EachScreenVerbPutsItsSectionOnTheStage)
{
    writePicture("back.bmp", {10, 10}, blue);
    start(R"(<splash bkg="back.bmp"/><mainmenu bkg="back.bmp"/><chaptersummary bkg="back.bmp"/>)");

    for (const auto& [verb, section] : {std::pair{"ShowSplash", "splash"},
                                        {"showmainmenu", "mainmenu"},
                                        {"showsummary", "chaptersummary"}}) {
        EXPECT_TRUE(run(verb));
        display.Draw();
        EXPECT_TRUE(display.zorderlist().find(section)) << verb;
        EXPECT_EQ(colorAt(stage, {0, 0}), blue) << verb;
        display.RemoveAll(nullptr);
    }
    EXPECT_TRUE(engine->CreateObject("Splash")->zlist().empty());
}

TEST_F(Commands, TheChapterTimeIsAnHourUnlessOneIsGiven)
{
    start("<chapterobjectives><objectivepoints/></chapterobjectives>");
    for (const auto& [values, minutes] : {std::pair{"45", "45"}, {"", "60"}}) {
        engine->ExecuteCommand("showobjectives", values);
        EXPECT_EQ(globalText(globals::chapterTime), minutes);
    }
    EXPECT_EQ(failureOf([&] { run("showobjectives", Nothing); }), ErrorCode::ObjectNotSet);
}

TEST_F(Commands, AScreenThatCannotJoinTheStageGivesItsVerbsBack)
{
    start("<splash/>");
    display.zorderlist().Add(std::make_shared<UIObject>(), "splash");

    EXPECT_EQ(failureOf([&] { run("showsplash"); }), ErrorCode::DuplicateKey);
    EXPECT_FALSE(registry.find("showdropdown"));
    EXPECT_EQ(display.zorderlist().Count(), 1);
}

TEST_F(Commands, AQuizWithoutAFileIsNeverPutOnTheStage)
{
    start("<quizintro/>");
    EXPECT_TRUE(failureOf([&] { run("simplequiz"); }));
    EXPECT_TRUE(display.zorderlist().empty());

    EXPECT_TRUE(run("simplequiz", "a.quiz"));
    EXPECT_EQ(display.zorderlist().Count(), 1);
    EXPECT_TRUE(registry.find("QuizNext"));
}

TEST_F(Commands, APopUpTextIsHiddenOnlyByItsOwnerOrByACallerWithoutAnId)
{
    start("<popuptext size='10'/>");
    run("showpopuptext", "false");
    run("setpopuptext", "10,20,200,50,Hello");

    const std::pair<const char*, bool> steps[] = {
        {"true,b", true}, {"false,a", true}, {"false,b", false}, {"Show,b", true},
        {"hide", false},  {"", true},        {"0,b", true},      {"0,b,c", false},
    };
    for (const auto& [parameters, shown] : steps) {
        run("showpopuptext", parameters);
        EXPECT_EQ(box(host::popupTextBox).Visible(), shown) << parameters;
    }
    EXPECT_EQ(display.commandStack, std::vector<std::string>(3, "[ShowPopupText]FALSE"));
}

TEST(CommandParameters, AnItemPastTheEndIsTheDefault)
{
    const Parameters params(VariantCollection{"a"});
    EXPECT_EQ(ItemOrDefault(params, 1, "none").toText(), "a");
    EXPECT_EQ(ItemOrDefault(params, 2, "none").toText(), "none");
}

class NavButtons : public HostedTest {
protected:
    NavButtons()
    {
        writeCells("go.bmp", {40, 20}, {red, green, blue, grey}, Strip::Down);
        start(R"(<navbuttons>
            <button id="A" src="go.bmp" x="1" y="1" shortcut="^n|\13"/>
            <button id="B" src="go.bmp"/>
        </navbuttons>)");
    }

    void show(const char* parameters)
    {
        EXPECT_TRUE(run("setnavbutton", parameters));
        display.Draw();
    }
};

TEST_F(NavButtons, StandWhereTheyAreAskedForAndRunTheirCommandByMouseOrKey)
{
    show("A,100,50,[Next]");
    EXPECT_EQ(boundsOf(stage, red), Rect::at({100, 50}, {40, 20}));
    EXPECT_THAT(display.commandStack, ElementsAre("[RemoveNavButtons]"));
    EXPECT_EQ(engine->GetLayoutMeta("//button").attribute("x"), "1");

    moveMouse(stage, {110, 60});
    EXPECT_EQ(colorAt(stage, {100, 50}), green);
    click(stage, {110, 60});
    pressKey(stage, 'N', {.ctrl = true});
    pressKey(stage, 'N');
    pressKey(stage, keys::enter);
    EXPECT_EQ(display.proxied, std::vector<std::string>(3, "[Next]"));
}

TEST_F(NavButtons, TheLaterOfTwoTakesTheClickAlsoOnAStageInTwips)
{
    stage.setScaleMode(Unit::Twips);
    show("A,100,50,[Under]");
    show("B,100,50,[Over]");
    click(stage, {110, 60});
    EXPECT_THAT(display.proxied, ElementsAre("[Over]"));
}

TEST_F(NavButtons, OverwriteThePointForOlderReceiversUntilTheyAreRemoved)
{
    Point seen;
    const Subscription older = stage.MouseMove.subscribe([&](MouseEvent& event) { seen = event.point(); });
    show("A,100,50,[Next]");
    moveMouse(stage, {300, 300});
    EXPECT_EQ(seen, (Point{0, 9}));

    run("removenavbuttons");
    click(stage, {110, 60});
    pressKey(stage, keys::enter);
    EXPECT_EQ(seen, (Point{110, 60}));
    EXPECT_THAT(display.proxied, IsEmpty());
    EXPECT_EQ(display.zorderlist().Count(), 1);
}

TEST_F(NavButtons, ACommandMayReplaceItsOwnButton)
{
    display.onProxy = [this](const std::string&) {
        run("removenavbuttons");
        display.RemoveAll(nullptr);
        show("A,100,50,[Again]");
    };
    show("A,100,50,[Next]");
    click(stage, {110, 60});
    pressKey(stage, keys::enter);
    EXPECT_THAT(display.proxied, ElementsAre("[Next]", "[Again]"));
}

TEST_F(NavButtons, ACommandMayEndTheEngine)
{
    display.onProxy = [this](const std::string&) {
        std::exchange(engine, nullptr)->Cleanup();
        display.RemoveAll(nullptr);
    };
    show("A,100,50,[Exit]");
    click(stage, {110, 60});
    EXPECT_FALSE(gEngine);
}

TEST_F(NavButtons, AFaultyRequestSetsNothing)
{
    EXPECT_FALSE(run("setnavbutton", "x' or @id='A,0,0,[Next]"));
    EXPECT_THAT(messages,
                ElementsAre("Non-existent xPath:\r\n/interface/navbuttons/button[@id='x' or @id='A']"));
    EXPECT_EQ(lastMessage.icon, MessageIcon::Critical);
    EXPECT_EQ(failureOf([&] { run("setnavbutton", "A,0,0"); }), ErrorCode::OutOfRange);

    show("A,0,0,[Next]");
    EXPECT_EQ(failureOf([&] { run("setnavbutton", "A,5,5,[Back]"); }), ErrorCode::DuplicateKey);
    EXPECT_EQ(engine->zlist().Count(), 1);
    EXPECT_EQ(display.commandStack.size(), 1U);
}

TEST_F(NavButtons, AnIdStandsForItsButtonsRectangle)
{
    show("A,100,50,[Next]");
    EXPECT_EQ(RectFromSpec(display.zorderlist(), "a"), "100,50,40,20");
    EXPECT_EQ(RectFromSpec(display.zorderlist(), "1,2,3,4"), "1,2,3,4");
    EXPECT_EQ(RectFromSpec(display.zorderlist(), "Z"), "");
    EXPECT_THAT(messages, ElementsAre("Expected x,y,w,h or object id, but recieved: Z"));
}

} // namespace
} // namespace nelvox::test
