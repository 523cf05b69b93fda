#include "player/learner.h"

#include "nelvox/platform/system/files.h"
#include "support/restrictions.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace nelvox::test {
namespace {

using player::Learner;
using Result = Learner::StoreResult;

class LearnerData : public testing::Test {
protected:
    Learner open(const std::string& name, const std::string& lessonRoot = "files")
    {
        Learner learner(name, data.path());
        learner.open(lessonRoot);
        return learner;
    }

    TempFolder data;
};

TEST_F(LearnerData, TwoPlayersAtOnceLoseNoPage)
{
    Learner first = open("Ann");
    Learner second = open("ann");

    first.storePageFlags("Obj1A.2", "100", Sharing::ThisTitle);
    second.storePageFlags("Obj1A.2", "001", Sharing::ThisTitle);
    first.storePageFlags("Obj1A.2", "100", Sharing::ThisTitle);

    EXPECT_EQ(open("Ann").pageFlags("Obj1A.2", Sharing::ThisTitle), "101");
    EXPECT_EQ(open("Bob").pageFlags("Obj1A.2", Sharing::ThisTitle), std::nullopt);
    EXPECT_EQ(data.read("files.ini"), "[UserNames]\r\nUser1=Ann\r\nUser2=Bob\r\n");
}

TEST_F(LearnerData, TwoPlayersWithAFullDiskBetweenTheirSavesKeepBothPagesAndBookmarks)
{
    Learner first = open("Ann");
    Learner second = open("ann");
    {
        const FullDisk full;
        first.storePageFlags("Obj1A.2", "100", Sharing::ThisTitle);
        EXPECT_THROW(first.addBookmark({1, 3, 3}), Error);
    }
    EXPECT_EQ(first.pageFlags("Obj1A.2", Sharing::ThisTitle), "100") << "kept in memory";
    second.storePageFlags("Obj1A.2", "001", Sharing::ThisTitle);
    EXPECT_EQ(second.addBookmark({1, 5, 5}), Result::Stored);

    first.close();
    EXPECT_EQ(open("Ann").pageFlags("Obj1A.2", Sharing::ThisTitle), "101");
    EXPECT_THAT(data.read("files.ini"), testing::HasSubstr("Bookmark1=1,5,5\r\nBookmark2=1,3,3\r\n"));
}

TEST_F(LearnerData, OnlyASharedChapterCountsInAnotherTitle)
{
    Learner learner = open("Ann");
    learner.storePageFlags("Obj1A.2", "1", Sharing::Shared);
    learner.storePageFlags("Obj1B.2", "1", Sharing::ThisTitle);

    const Learner elsewhere = open("Ann", "mail");
    EXPECT_EQ(elsewhere.pageFlags("Obj1A.2", Sharing::Shared), "1");
    EXPECT_EQ(elsewhere.pageFlags("Obj1B.2", Sharing::ThisTitle), std::nullopt);
}

TEST_F(LearnerData, ABookmarkTakesTheFirstFreeSlotAndOverwritesNothing)
{
    data.write("files.ini", "[filesAnn]\r\nBookmark1=1,4,3\r\nBookmark2=0,0,0\r\nBookmark3=junk\r\n");
    Learner learner = open("Ann");

    EXPECT_EQ(learner.addBookmark({.chapter = 1, .page = 5, .objectivePage = 3}), Result::AlreadyThere);
    for (int page = 1; page <= 8; ++page)
        EXPECT_EQ(learner.addBookmark({2, page, page}), Result::Stored);
    const std::string full = data.read("files.ini");

    EXPECT_EQ(learner.addBookmark({3, 1, 1}), Result::NoRoom);
    EXPECT_EQ(data.read("files.ini"), full);
    EXPECT_THAT(full, testing::HasSubstr("Bookmark2=2,1,1\r\nBookmark3=junk\r\nBookmark4=2,2,2"));
}

TEST_F(LearnerData, NamesCannotReachOutsideTheDataFolder)
{
    EXPECT_THROW(Learner("Ann]\r\n[Bob", data.path()), Error);

    Learner learner("../../Ann", data.path("inner"));
    learner.open("../escaped");
    learner.storePageFlags("Obj1A.2", "1", Sharing::ThisTitle);

    EXPECT_THROW(learner.addBookmark({1, 1, 1}), Error);
    EXPECT_EQ(data.read("escaped.ini"), "");
    EXPECT_THAT(learner.settingsFolder(), testing::Not(testing::HasSubstr("/../")));
}

TEST_F(LearnerData, ANameIsRefusedWithTheRuleUnlessEachLearnerKeepsTheirOwnFiles)
{
    const std::string longest(100, 'e');
    for (const std::string& name :
         std::vector<std::string>{"Ren\xC3\xA9", "\xE6\x9D\x8E", "Ann-1", "a;b=c", longest})
        EXPECT_NO_THROW(Learner(name, data.path())) << name;

    // Bytes that are not UTF-8 would read alike, and so would give "Ren\xE9" and "Ren\xE8" one file.
    for (const std::string& name :
         std::vector<std::string>{"Ren\xE9", "Ren\xE8", "Ann\x7F", "Ann\xC2\x85", "Ann\tB", "", " Ann", "-1",
                                  "A[1]", longest + "e"}) {
        EXPECT_THAT([&] { Learner(name, data.path()); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr(Learner::nameRule)))
            << name;
    }
}

TEST_F(LearnerData, AProgressFileFarLargerThanOursIsSetAsideOnceAndBegunAfresh)
{
    Learner writer = open("Ann");
    writer.storePageFlags("Obj1A.2", "1", Sharing::ThisTitle);
    const std::string progress = data.path("learners/ann/progress");
    std::filesystem::resize_file(progress, largestStoredFile * 2);

    Learner learner("Ann", data.path());
    std::vector<std::string> setAside;
    const Subscription telling =
        learner.changes()->FileSetAside.subscribe([&](const auto& file) { setAside.push_back(file); });
    learner.open("files");
    learner.storePageFlags("Obj1A.3", "1", Sharing::ThisTitle);

    EXPECT_THAT(setAside, testing::ElementsAre(progress + ".too-large"));
    EXPECT_EQ(learner.pageFlags("Obj1A.2", Sharing::ThisTitle), std::nullopt);
    EXPECT_EQ(data.read("learners/ann/progress"), "[Title files]\r\nObj1A.3=1\r\n");
    EXPECT_EQ(std::filesystem::file_size(progress + ".too-large"), largestStoredFile * 2);
}

TEST_F(LearnerData, AProgressFileThatThisSessionTakesOverTheLimitLosesNoneOfItsPages)
{
    const std::string progress = data.write(
        "learners/ann/progress", "[Old]\r\nJunk=" + std::string(largestStoredFile - 30, 'x') + "\r\n");
    Learner learner = open("Ann");
    for (const char* key : {"Obj1A.2", "Obj1A.3", "Obj1A.4"})
        learner.storePageFlags(key, "1", Sharing::ThisTitle);
    learner.close();

    EXPECT_TRUE(std::filesystem::exists(progress + ".too-large"));
    EXPECT_EQ(data.read("learners/ann/progress"), "[Title files]\r\nObj1A.2=1\r\nObj1A.3=1\r\nObj1A.4=1\r\n");
}

TEST_F(LearnerData, WhatWasKeptUnderTheWindows1252ReadingOfTheTitlesNameIsTakenOver)
{
    // The bytes of "café" in UTF-8, read as Windows-1252.
    const std::string earlier = "caf\xC3\x83\xC2\xA9";
    {
        Learner learner = open("Ann", earlier);
        learner.storePageFlags("Obj1A.2", "11", Sharing::ThisTitle);
        learner.addBookmark({1, 3, 3});
    }
    Learner learner("Ann", data.path());
    std::vector<std::string> told;
    const Subscription telling = learner.TookOver.subscribe([&](const auto& what) { told.push_back(what); });
    learner.open("caf\xC3\xA9");

    EXPECT_EQ(learner.pageFlags("Obj1A.2", Sharing::ThisTitle), "11");
    EXPECT_THAT(data.read("caf\xC3\xA9.ini"), testing::HasSubstr("[caf\xE9"
                                                                 "Ann]\r\nBookmark1=1,3,3\r\n"));
    EXPECT_FALSE(std::filesystem::exists(data.path(earlier + ".ini")));
    EXPECT_THAT(told, testing::ElementsAre(testing::HasSubstr(earlier + ".ini: taken over as"),
                                           testing::HasSubstr("[" + earlier + "Ann]"),
                                           testing::HasSubstr("progress [Title caf\xC3\xA3\xC2\xA9]")));

    learner.storePageFlags("Obj1A.3", "1", Sharing::ThisTitle);
    const Learner again = open("Ann", "caf\xC3\xA9");
    EXPECT_EQ(again.pageFlags("Obj1A.2", Sharing::ThisTitle), "11") << "taken over once";
}

} // namespace
} // namespace nelvox::test
