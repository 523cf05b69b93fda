#include "nelvox/core/objective.h"

#include "support/failure.h"

#include <gtest/gtest.h>

namespace nelvox::test {
namespace {

TEST(Objective, AChapterTitleLosesItsPrefixButItsCommandKeepsIt)
{
    cObjective row;
    row.setTitle("Chapter notes");
    EXPECT_FALSE(row.IsChapterRow);

    row.setTitle("CH12working WITH files");
    EXPECT_TRUE(row.IsChapterRow);
    EXPECT_EQ(row.Title(), "Working With Files");
    EXPECT_EQ(row.Command(), "[GotoIndex]CH12working WITH files");
}

TEST(Objective, StatusFollowsThePagesSeen)
{
    cObjective row;
    row.StartPage = 2;
    row.setLastPage(1);
    row.SetPageFlags("111");
    EXPECT_EQ(row.GetPageFlags(), "");

    row.setLastPage(4);
    EXPECT_EQ(row.Status(), ObjectiveStatus::NotSeen);
    row.SetPageFlag(3);
    EXPECT_EQ(row.GetPageFlags(), "010");
    EXPECT_EQ(row.Status(), ObjectiveStatus::PartlySeen);
    row.SetPageFlags("11110");
    EXPECT_EQ(row.Status(), ObjectiveStatus::Seen);
    EXPECT_EQ(failureOf([&] { row.SetPageFlag(5); }), ErrorCode::OutOfRange);
}

} // namespace
} // namespace nelvox::test
