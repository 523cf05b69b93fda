#include "support/played_title.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

TEST(MinimalTitle, PlaysFromTheMenuToTheExitWithoutAMessage)
{
    const TempFolder data;
    PlayedTitle title(sampleTitleFolder() + "/../minimal", {.user = "Ann", .dataFolder = data.path()});

    for (const char* name : {"Making tea", "Begin", "Next"})
        title.click(name);
    EXPECT_EQ(title.global(globals::topicTitle), "Brewing");
    EXPECT_THAT(gTeachbox->findText("<BREWING>"), testing::StartsWith("Pour the water"));

    title.click("Next");
    EXPECT_EQ(title.screen(), "mainmenu");
    title.click("Exit");
    EXPECT_TRUE(title.finished());
    EXPECT_THAT(title.complaints.take(), testing::IsEmpty());
}

} // namespace
} // namespace nelvox::test
