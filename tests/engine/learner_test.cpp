#include "nelvox/core/objective.h"
#include "nelvox/engine/lesson_filter.h"
#include "nelvox/platform/system/profile_file.h"
#include "nelvox/platform/system/settings.h"
#include "support/failure.h"
#include "support/restrictions.h"
#include "support/test_host.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class Progress : public HostedTest {
protected:
    Progress()
    {
        start();
        set(globals::chapterCount, 1);
    }

    void declare(std::string_view chapter, std::initializer_list<std::int16_t> startPages)
    {
        for (const std::int16_t page : startPages)
            engine->AddObjective(chapter, "From " + std::to_string(page), page, 0);
    }

    /// Each row as "start-last:flags".
    std::vector<std::string> rowsOf(std::string_view chapter)
    {
        std::vector<std::string> rows;
        for (const auto& row : objectivesOf(display, chapter)) {
            rows.push_back(std::to_string(row->StartPage) + "-" + std::to_string(row->LastPage()) + ":" +
                           row->GetPageFlags());
        }
        return rows;
    }
};

TEST_F(Progress, AChapterOpensWithTwoRowsOfItsOwn)
{
    declare("1B", {5});
    const Objectives rows = objectivesOf(display, "1B");

    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0]->Title() + rows[0]->Command(), "Begin Chapter[GotoLesson]1B");
    EXPECT_EQ(rows[1]->Title() + rows[1]->Command(), "Introduction[GotoLesson]1B,2");
    EXPECT_EQ(rows[2]->Title() + rows[2]->Command(), "From 5[GotoIndex]From 5");
    EXPECT_TRUE(rows[0]->IsChapterRow && rows[1]->IsChapterRow && !rows[2]->IsChapterRow);
    EXPECT_EQ(rows[2]->Level, 0);
}

TEST_F(Progress, RowsEndWhereTheNextBeginsAndGetTheirStoredFlags)
{
    declare("1A", {5, 5, 9});
    display.userRecord = {{"Obj1A.0", "1"}, {"Obj1A.1", "1"}, {"Obj1A.3", "0101111"}, {"Obj1A.4", "1"}};
    engine->InitObjectives();
    EXPECT_THAT(rowsOf("1A"), ElementsAre("1-1:0", "2-4:100", "5-0:", "5-8:0101", "9-9:1"));

    display.userRecord.clear();
    engine->InitObjectives();
    EXPECT_THAT(rowsOf("1A"), ElementsAre("1-1:0", "2-4:100", "5-0:", "5-8:0101", "9-9:0"));
}

TEST_F(Progress, TheHowToChapterLosesItsBuiltInRows)
{
    declare("1A", {3});
    declare("1B", {1, 4, 6});
    display.userRecord = {{"Obj1B.2", "111"}, {"Obj1B.3", "01"}};
    engine->InitObjectives();
    engine->InitObjectives();
    EXPECT_THAT(rowsOf("1B"), ElementsAre("1-1:0", "4-5:01", "6-6:0"));
}

TEST_F(Progress, AChapterWithoutObjectivesEndsInitialisingAndFailsStoring)
{
    set(globals::chapterCount, 3);
    declare("1A", {3});
    declare("1C", {3});
    engine->InitObjectives();
    EXPECT_THAT(rowsOf("1C"), ElementsAre("1-0:", "2-0:", "3-0:"));

    EXPECT_TRUE(failureOf([&] { engine->UpdateAllPageFlags(); }));
    EXPECT_THAT(display.userRecord, ElementsAre(Pair("Obj1A.1", "0"), Pair("Obj1A.2", "0")));

    set(globals::chapterCount, "many");
    EXPECT_EQ(failureOf([&] { engine->InitObjectives(); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(engine->CurrentTopicTitle("1B", 1), "");
}

TEST_F(Progress, ATouchedPageIsStoredAtOnceAndNamesTheTopic)
{
    declare("1A", {5});
    engine->PageTouched("1A", 1);
    EXPECT_THAT(display.userRecord, IsEmpty());

    engine->PageTouched("1A", 3);
    engine->PageTouched("1A", 40);
    EXPECT_THAT(display.userRecord, ElementsAre(Pair("Obj1A.1", "010")));
    EXPECT_EQ(engine->CurrentTopicTitle("1A", 5), "From 5");
    EXPECT_EQ(globalText(globals::topicTitle), "Introduction");
}

TEST_F(Progress, ASharedChapterIsReadAndStoredAsShared)
{
    display.config["CONFIG/SharedChapter.1A"] = "True";
    display.sharedUserRecord["Obj1A.1"] = "100";
    declare("1A", {5});
    engine->PageTouched("1A", 4);

    EXPECT_THAT(display.sharedUserRecord, ElementsAre(Pair("Obj1A.1", "101")));
    EXPECT_THAT(display.userRecord, IsEmpty());
}

TEST_F(Progress, ASharedFlagThatIsNoTruthValueKeepsTheChapterUnshared)
{
    display.config["CONFIG/SharedChapter.1A"] = "yes";
    display.userRecord["Obj1A.2"] = "1";
    declare("1A", {5});
    engine->PageTouched("1A", 3);
    EXPECT_THAT(rowsOf("1A"), ElementsAre("1-1:0", "2-4:010", "5-5:1"));

    engine->UpdateAllPageFlags();
    EXPECT_THAT(display.userRecord, ElementsAre(Pair("Obj1A.1", "010"), Pair("Obj1A.2", "1")));
    EXPECT_THAT(display.sharedUserRecord, IsEmpty());
}

TEST_F(Progress, AChapterWhoseListCannotBeReadIsPassedOver)
{
    set(globals::chapterCount, 2);
    declare("1A", {3});
    declare("1B", {3});
    display.userRecord["Obj1B.2"] = "1";
    display.unreadableGlobals = {"1aobjs"};
    engine->InitObjectives();

    display.unreadableGlobals.clear();
    EXPECT_THAT(rowsOf("1A"), ElementsAre("1-0:", "2-0:", "3-0:"));
    EXPECT_THAT(rowsOf("1B"), ElementsAre("1-1:0", "2-2:0", "3-3:1"));
}

TEST_F(Progress, StoringBeforeInitialisingKeepsWhatTheLearnerHasDone)
{
    display.userRecord["Obj1A.1"] = "110";
    declare("1A", {5});
    engine->UpdateAllPageFlags();
    EXPECT_THAT(display.userRecord, ElementsAre(Pair("Obj1A.1", "110")));
}

class Filter : public HostedTest {
protected:
    Filter()
    {
        writeFile("lesson.lvl", R"(<levels>
            <filters>
                <filter id="0"/>
                <filter id="1"><!-- basics --><include level="1"/></filter>
                <filter id="2"><include level="2"/></filter>
            </filters>
            <chapter id="1A" lvl="-1">
                <topic title="It's &quot;one&quot;" lvl="1" startpage="3" endpage="5"/>
                <!-- advanced -->
                <topic title="Two" lvl="2" startpage="6" endpage="8"/>
                <topic title="Any" startpage="9" endpage="12"/>
            </chapter>
            <chapter id="1B" lvl="2"><topic title="Late" lvl="2" startpage="3" endpage="4"/></chapter>
        </levels>)");
        start();
    }
};

TEST_F(Filter, TheChosenLevelIsStoredAndComesBackAtTheNextLoad)
{
    EXPECT_FALSE(run("setfilterlevel", "2"));
    EXPECT_EQ(globalText(globals::filterLevel), "2");
    EXPECT_THAT(display.proxied, ElementsAre("[MAINMENU]True"));
    EXPECT_EQ(failureOf([&] { run("setfilterlevel", "high"); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(GetSetting("Test Title", settings::section, settings::filterLevel, ""), "2");

    set(globals::filterLevel, Empty);
    engine->LoadFilter();
    EXPECT_TRUE(engine->filtered());
    EXPECT_EQ(engine->FilterLevel(), 2);
    EXPECT_EQ(display.indexReloads, 2);
    EXPECT_TRUE(traced("OrvaneInterface.LoadFilter\tFilterLevel set to 2\t"));
}

TEST_F(Filter, AMissingFileKeepsTheDocumentAndABrokenOneDropsIt)
{
    engine->LoadFilter();
    set(globals::lessonRoot, "other");
    engine->LoadFilter();
    EXPECT_TRUE(engine->filtered());

    writeFile("other.lvl", "<levels>");
    engine->LoadFilter();
    EXPECT_FALSE(engine->filtered());
    EXPECT_EQ(display.indexReloads, 1);
    EXPECT_TRUE(failureOf([&] { return engine->NextUnFilteredPage("1A", 2); }));
}

TEST_F(Filter, ObjectivesTakeTheLevelOfTheirTopicWhateverItsTitleHolds)
{
    engine->LoadFilter();
    const std::pair<std::string_view, int> cases[] = {
        {"It's \"one\"", 1},
        {"Any", 0},
        {"two", LessonFilter::unlistedLevel},
        {"Late", LessonFilter::unlistedLevel},
        {"x' or '1'='1", LessonFilter::unlistedLevel},
    };
    for (const auto& [topic, level] : cases) {
        engine->AddObjective("1A", topic, 3, 0);
        EXPECT_EQ(objectivesOf(display, "1A").back()->Level, level) << topic;
    }
}

TEST_F(Filter, TopicsPassOnlyWhileAFilterIsActive)
{
    engine->LoadFilter();
    set(globals::filterLevel, "1");
    EXPECT_TRUE(engine->IsUnfilteredTopic(1));
    EXPECT_FALSE(engine->IsUnfilteredTopic(2));

    set(globals::filterLevel, 7);
    EXPECT_TRUE(engine->IsUnfilteredTopic(LessonFilter::unlistedLevel));
    EXPECT_TRUE(failureOf([&] { return engine->IsUnfilteredTopic(1); }));

    set(globals::filterLevel, "");
    EXPECT_FALSE(engine->IsUnfilteredTopic(LessonFilter::unlistedLevel));
    EXPECT_EQ(engine->FilterLevel(), 0);
}

TEST_F(Filter, AChapterOfNegativeLevelFollowsItsTopics)
{
    engine->LoadFilter();
    LessonFilter filter(display);
    filter.document = engine->xFilter();

    for (const std::int16_t level : {std::int16_t{0}, std::int16_t{1}, std::int16_t{2}}) {
        filter.level = level;
        EXPECT_EQ(filter.ChapterPassesFilter("1A"), level != 0);
        EXPECT_EQ(filter.ChapterPassesFilter("1B"), level == 2);
    }
    EXPECT_TRUE(failureOf([&] { return filter.ChapterPassesFilter("1C"); }));
}

TEST_F(Filter, PagingJumpsOverHiddenTopics)
{
    struct Case {
        int level;
        std::string_view chapter;
        std::int16_t page, next, previous;
    };
    const Case cases[] = {
        {1, "1A", 1, 0, 0},   {1, "1A", 2, 3, 0}, {1, "1A", 4, 0, 0},  {1, "1A", 5, 9, 0},
        {1, "1A", 6, 0, 5},   {1, "1A", 9, 0, 5}, {1, "1A", 10, 0, 0}, {1, "1A", 12, 0, 0},
        {1, "1A", 13, 0, 12}, {2, "1A", 2, 6, 0}, {2, "1A", 6, 0, 2},  {1, "1B", 2, 5, 0},
        {1, "1B", 5, 0, 2},   {1, "1Z", 2, 0, 0},
    };
    engine->LoadFilter();
    for (const auto& [level, chapter, page, next, previous] : cases) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", " << chapter << ", page " << page);
        set(globals::filterLevel, level);
        EXPECT_EQ(engine->NextUnFilteredPage(chapter, page), next);
        EXPECT_EQ(engine->PreviousUnFilteredPage(chapter, page), previous);
    }
}

TEST_F(Filter, PagingPassesOverTopicsPlacedBeforeTheFirstPage)
{
    auto document = std::make_shared<XmlDocument>();
    ASSERT_TRUE(document->loadXml(R"(<levels>
        <filters><filter id="1"><include level="1"/></filter></filters>
        <chapter id="1A" lvl="1">
            <topic title="Hidden" lvl="2" startpage="3" endpage="5"/>
            <topic title="Misplaced" lvl="1" startpage="-5" endpage="-3"/>
            <topic title="Shown" lvl="1" startpage="8" endpage="9"/>
        </chapter>
        <chapter id="1B" lvl="1">
            <topic title="Shown" lvl="1" startpage="1" endpage="2"/>
            <topic title="Misplaced" lvl="1" startpage="-3" endpage="-1"/>
            <topic title="Hidden" lvl="2" startpage="4" endpage="5"/>
        </chapter>
        <chapter id="1C" lvl="1">
            <topic title="Misplaced" lvl="2" startpage="-4" endpage="-1"/>
            <topic title="Hidden" lvl="2" startpage="3" endpage="5"/>
        </chapter>
    </levels>)"));
    set(globals::filterLevel, 1);
    LessonFilter filter(display);
    filter.document = document;

    using enum LessonFilter::Direction;
    EXPECT_EQ(filter.pageBeside("1A", 2, Forward), 8);
    EXPECT_EQ(filter.pageBeside("1B", 6, Back), 2);
    // Nothing before the hidden topic to go to: Back is an ordinary step.
    EXPECT_EQ(filter.pageBeside("1C", 6, Back), 0);
}

class LessonProfile : public HostedTest {
protected:
    LessonProfile() { start(); }

    void write(std::string_view value) { engine->WriteUserProfile("Ann", "Note", value, false); }
    std::string read() { return engine->ReadUserProfile("Ann", "Note", "none"); }
};

TEST_F(LessonProfile, ValuesComeBackTrimmedAndCutTo109Characters)
{
    EXPECT_EQ(read(), "none");
    write("  page 3 ");
    EXPECT_EQ(read(), "page 3");
    EXPECT_THAT(data.read("lesson.ini"), testing::StartsWith("[Ann]\r\nNote="));
    write("é" + std::string(150, 'x'));
    EXPECT_EQ(read(), "é" + std::string(108, 'x'));
    write("");
    EXPECT_EQ(read(), "none");
}

TEST_F(LessonProfile, TheUserListPassesOverEmptySlotsAndSelectsTheFirst)
{
    auto& list = form->add<ListBox>("users");
    list.AddItem("stale");
    engine->LoadUserList(list);
    EXPECT_EQ(list.ListCount(), 0);

    data.write("lesson.ini",
               "[UserNames]\r\nUser100=Bob\r\nUser1=Ann\r\nUser2=-1\r\nUser3=\r\nUser101=Eve\r\n");
    engine->LoadUserList(list);
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.Text(), "Ann");
    EXPECT_EQ(list.List(1), "Bob");
}

TEST_F(LessonProfile, TheLessonRootCannotLeadOutOfTheDataFolder)
{
    const std::string outside = "[Ann]\r\nNote=secret\r\n";
    data.write("outside.ini", outside);
    data.write("inner/file", "");
    set(globals::dataDir, data.path("inner"));

    for (const char* root : {"../outside", "..\\outside"}) {
        set(globals::lessonRoot, root);
        EXPECT_EQ(read(), "none");
        EXPECT_TRUE(failureOf([&] { write("changed"); }));
    }
    EXPECT_EQ(data.read("outside.ini"), outside);
}

TEST_F(LessonProfile, AValueKeptAfterAFailedSaveReplacesOnlyWhatItReplacedThen)
{
    write("mine");
    {
        const FullDisk full;
        EXPECT_TRUE(failureOf([&] { write("0,0,0"); }));
        EXPECT_EQ(read(), "0,0,0");
    }
    // Another player puts its own value there meanwhile.
    updateProfile(data.path("lesson.ini"), [](Profile& profile) { profile.write("Ann", "Note", "theirs"); });
    engine->WriteUserProfile("Ann", "Other", "1", false);

    EXPECT_EQ(read(), "theirs");
    EXPECT_EQ(engine->ReadUserProfile("Ann", "Other", ""), "1");
}

TEST_F(LessonProfile, AFailedWriteIsRaisedButAHostNeedNotKeepAProfile)
{
    set(globals::dataDir, data.path("missing"));
    EXPECT_TRUE(failureOf([&] { write("x"); }));

    set(globals::dataDir, "");
    write("x");
    EXPECT_EQ(read(), "none");
}

} // namespace
} // namespace nelvox::test
