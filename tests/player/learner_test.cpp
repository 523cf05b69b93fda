#include "player/learner.h"

#include "support/temp_folder.h"

#include <gmock/gmock.h>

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

    EXPECT_EQ(learner.addBookmark({1, 1, 1}), Result::NotSaved);
    EXPECT_EQ(data.read("escaped.ini"), "");
    EXPECT_THAT(learner.settingsFolder(), testing::Not(testing::HasSubstr("/../")));
}

} // namespace
} // namespace nelvox::test
