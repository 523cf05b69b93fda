#include "player/player.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/forms/message_box.h"
#include "nelvox/platform/system/files.h"
#include "support/application.h"
#include "support/input.h"
#include "support/modal_script.h"
#include "support/sample_copy.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <iostream>
#include <sstream>

namespace nelvox::test {
namespace {

using namespace player;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// A title with no artwork at all, so the player speaks through plain message boxes. The journeys play the
/// sample title.
class BareTitle : public testing::Test {
protected:
    BareTitle()
    {
        requireApplication();
        replaceMsgBox([this](const PlainMessage& message) { messages.push_back(message.text); });
        title.write("0a/ui/ui.layout", "<interface><splash/><mainmenu/></interface>");
        title.write("orvane.cfg", "[Title]\r\nLessonRoot=bare\r\n");
    }

    ~BareTitle() override { replaceMsgBox({}); }

    void start(const std::string& pages)
    {
        title.write("title.xml", "<title width='200' height='100'><chapter title='C'><page/><page/>" + pages +
                                     "</chapter></title>");
        player.emplace(Title::load(title.path()), options);
        player->start();
    }

    /// The page on show, or 0 for the menu.
    int after(const std::string& command)
    {
        player->run(command);
        settle();
        const bool onMenu = player->display().zorderlist().find("mainmenu") != nullptr;
        return onMenu ? 0 : player->display().GetGlobal(globals::currentPage).toInteger();
    }

    TempFolder title;
    TempFolder data;
    PlayerOptions options{.user = "Ann", .dataFolder = data.path()};
    std::vector<std::string> messages;
    std::optional<Player> player;
};

TEST_F(BareTitle, NextAndBackJumpHiddenTopicsAndEndAtTheMenu)
{
    title.write("bare.lvl", R"(<f><filters><filter id="0"><include level="1"/></filter></filters>
        <chapter id="1A" lvl="1"><topic title="Hidden" lvl="2" startpage="3" endpage="4"/>
        <topic title="Shown, too" lvl="1" startpage="5" endpage="5"/></chapter></f>)");
    start("<page objective='Hidden'/><page/><page objective='Shown, too'/>");

    EXPECT_EQ(after("[GotoLesson]1A,2"), 2);
    EXPECT_EQ(after("[Next]"), 5);
    EXPECT_EQ(after("[back]"), 2);
    EXPECT_EQ(after("[Back]"), 1);
    EXPECT_EQ(after("[Back]"), 0);
    EXPECT_EQ(after("[GotoIndex]Shown, too"), 5);
    EXPECT_EQ(after("[Next]"), 0);
    EXPECT_THAT(*player->display().GetGlobal(globals::indexEntryList).getIf<StringArray>(),
                ElementsAre("Shown, too"));
    EXPECT_THAT(messages, ElementsAre());
}

TEST_F(BareTitle, InTopicModeBackStopsWhereTheLearnerCameIn)
{
    options.globals = {{"gTopicMode", "True"}};
    start("<page objective='A'/><page objective='B'/>");

    after("[GotoIndex]A");
    after("[Next]");

    EXPECT_EQ(after("[Back]"), 3);
    EXPECT_EQ(after("[Back]"), 3);
}

TEST_F(BareTitle, AFaultyCommandIsReportedAndTheLearnerStaysOnThePage)
{
    start("<page objective='A'/>");
    after("[GotoIndex]A");

    for (const std::string command :
         {"[Dance]", "[GotoLesson]1Z", "[GotoLesson]1A,4", "[SetImage]a,..\\x,0,0"}) {
        EXPECT_EQ(after(command), 3);
        EXPECT_THAT(std::exchange(messages, {}), ElementsAre(HasSubstr(command)));
    }
    EXPECT_EQ(after("[]"), 3);
    EXPECT_THAT(messages, ElementsAre());
}

TEST_F(BareTitle, PagesThatLeadInACircleEndWithOneMessage)
{
    start("<page objective='A'>[Next]\n[Next]</page><page>[Back]\n[Back]</page>");

    after("[GotoIndex]A");

    EXPECT_THAT(messages, ElementsAre(HasSubstr("circle")));
}

TEST_F(BareTitle, AFailedSaveIsToldOnce)
{
    options.dataFolder = data.write("a-file", "") + "/data";
    start("<page objective='A'/><page objective='B'/>");

    after("[GotoIndex]A");
    EXPECT_EQ(after("[Next]"), 4);

    EXPECT_THAT(messages, ElementsAre(HasSubstr("cannot be saved")));
}

TEST_F(BareTitle, AFileFarLargerThanOursIsSetAsideAndToldOnce)
{
    const std::string progress = data.write("learners/ann/progress", "");
    std::filesystem::resize_file(progress, largestStoredFile + 1);
    start("<page objective='A'/><page objective='B'/>");

    after("[GotoIndex]A");
    after("[Next]");

    EXPECT_THAT(messages,
                ElementsAre(HasSubstr("kept aside as " + progress + ".too-large, and a new one begun")));
}

TEST_F(BareTitle, ClosingTheWindowFinishesOnce)
{
    start("<page objective='A'/>");
    int finished = 0;
    const Subscription counting = player->Finished.subscribe([&] { ++finished; });

    closeWindow(player->window().form());
    player->run("EXIT");

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player->window().stage().Tag, "ExitInProgress");
}

TEST_F(BareTitle, ATeachBoxThatLacksAnAttributeIsReportedAtTheStartAndOnItsPages)
{
    title.write("0a/ui/ui.layout", "<interface><splash/><teachbox/></interface>");

    start("<page objective='A'>[SetTeachbox]0,0,0,0,&lt;A&gt;</page>");
    settle();
    // The page's text is missing too, which the same message names.
    EXPECT_THAT(
        std::exchange(messages, {}),
        ElementsAre(AllOf(HasSubstr("will go wrong:\n0a/ui/ui.layout: The teach box could not be built"),
                          HasSubstr("bkg of <teachbox>"), HasSubstr("no \"text\""))));

    after("[GotoIndex]A");
    EXPECT_THAT(messages,
                ElementsAre(AllOf(HasSubstr("[SetTeachbox]"), HasSubstr("teach box could not be built"),
                                  HasSubstr("bkg of <teachbox>"))));
}

TEST_F(BareTitle, ATeachBoxSectionInAnotherLetterCaseIsNamedAtTheStartAndOnItsPages)
{
    title.write("0a/ui/ui.layout", "<interface><splash/><TeachBox bkg='box.png'/></interface>");

    start("<page objective='A'>[SetTeachbox]0,0,0,0,x</page>");
    settle();
    EXPECT_THAT(
        std::exchange(messages, {}),
        ElementsAre(HasSubstr("will go wrong:\n0a/ui/ui.layout: there is no section \"teachbox\", which "
                              "chapter \"C\", page 3 needs for [SetTeachbox]; \"TeachBox\" is not it")));

    after("[GotoIndex]A");
    EXPECT_THAT(messages, ElementsAre(AllOf(HasSubstr("teach box could not be built"),
                                            HasSubstr("the layout has no section \"teachbox\""),
                                            testing::Not(HasSubstr("<>")))));
}

TEST(StartUpNotice, OpensOverTheWindowOnceThatShows)
{
    requireApplication();
    const SampleCopy title;
    // A learning path that cannot be restored is told while the player is still being made.
    const TempFolder data;
    data.write("learners/" + fileNameFor("Ann") + "/" + fileNameFor("Files and Folders") + ".ini",
               "[Current Settings]\r\nFilterLevel=many\r\n");

    // As the program does it: the window shows once the event loop runs.
    std::optional<Player> player;
    std::vector<std::pair<Rect, Rect>> seen;
    const ModalStandIn user([&](Form& notice) {
        const Form& window = player->window().form();
        seen.emplace_back(notice.pixelBounds(), window.Visible() ? window.pixelBounds() : Rect{});
    });
    player.emplace(Title::load(title.path()), PlayerOptions{.user = "Ann", .dataFolder = data.path()});
    callLater([&] { player->start(); });
    settle();

    ASSERT_EQ(seen.size(), 1U);
    const auto& [notice, window] = seen.front();
    EXPECT_LE(std::abs((notice.left - window.left) - (window.right - notice.right)), 1);
    EXPECT_TRUE(window.contains(notice.origin()) && window.contains({notice.right - 1, notice.bottom - 1}))
        << notice.left << "," << notice.top << " in " << window.left << "," << window.top;
}

TEST_F(BareTitle, WhatWillGoWrongIsToldAtTheStartAndOnStandardError)
{
    title.write("0a/ui/ui.layout", "<interface><splash bkg='0a\\ui\\gone.png'/></interface>");
    title.write("1a/three.quiz", "?One\r\n*a\r\n?Two\r\na\r\nb\r\n?Three\r\n*a\r\n");
    std::ostringstream standardError;
    std::streambuf* const usual = std::cerr.rdbuf(standardError.rdbuf());

    start("<page objective='A'>[SimpleQuiz]1a\\three.quiz</page>");
    std::cerr.rdbuf(usual);

    EXPECT_THAT(messages,
                ElementsAre(AllOf(HasSubstr("pictures are missing, damaged or too large:\n0a/ui/gone.png\n"),
                                  HasSubstr("will go wrong:\n1a/three.quiz: the quiz has only 3"),
                                  HasSubstr("\n1a/three.quiz: question 2 has no answer marked"))));
    EXPECT_THAT(split(standardError.str(), "\n"),
                ElementsAre("0a/ui/gone.png: the picture is missing or cannot be read",
                            "1a/three.quiz: the quiz has only 3 questions, where it asks five",
                            "1a/three.quiz: question 2 has no answer marked \"*\" as the right one", ""));
}

TEST_F(BareTitle, ABrokenLayoutIsRefusedWithItsLine)
{
    title.write("0a/ui/ui.layout", "<interface>\n<splash>\n</interface>");

    EXPECT_THAT([&] { start("<page objective='A'/>"); },
                testing::ThrowsMessage<Error>(HasSubstr("ui.layout:3: ")));
}

} // namespace
} // namespace nelvox::test
