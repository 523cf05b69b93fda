#include "nelvox/platform/system/files.h"
#include "support/played_title.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace nelvox::test {
namespace {

using testing::Each;
using testing::IsSupersetOf;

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

/// The minimal title's layout and pictures, with pages of one chapter of its own and their lesson text.
void writeMinimalTitle(const TempFolder& folder, const std::string& pages, const std::string& text)
{
    for (const std::string file : {"0a/ui/ui.layout", "box.png", "button.png"})
        folder.write(file, readFile(sampleTitleFolder() + "/../minimal/" + file));
    folder.write("title.xml", "<title width='640' height='400'><start>[MainMenu]</start>"
                              "<chapter title='Making tea' text='teaC.QTX'>" +
                                  pages + "</chapter></title>");
    folder.write("teaC.QTX", text);
}

std::string pageOf(const std::string& key, const std::string& objective = "")
{
    return "<page" + (objective.empty() ? "" : " objective='" + objective + "'") +
           ">[SetTeachbox]120,80,0,0,&lt;" + key + "&gt;\n[ShowTeachbox]</page>";
}

TEST(MinimalTitle, TheStartNamesTheTitleLinesThatTheirPagesWouldSayDoNotMatch)
{
    // The last objective covers its first page only; the page after it has the chapter's title.
    const std::pair<std::string, std::string> titleLines[] = {
        {"", "Begin Chapter"}, {"", "Introduction"}, {"L’été", "L'été"}, {"", "L’été"},
        {"Last", "Last"},      {"", "Last"},         {"", "Making tea"},
    };
    std::string pages;
    std::string text;
    for (int page = 1; const auto& [objective, titleLine] : titleLines) {
        const std::string key = "P" + std::to_string(page++);
        pages += pageOf(key, objective);
        text += "<" + key + ">\r\n<U>" + titleLine + "<\\U>\r\nText\r\n";
    }
    const TempFolder folder;
    writeMinimalTitle(folder, pages, text);

    const TempFolder data;
    PlayedTitle title(folder.path(), {.user = "Ann", .dataFolder = data.path()});
    const std::string told = ", so the page says \"<U> tag does not match current topic.\"";
    EXPECT_THAT(
        title.complaints.take(),
        IsSupersetOf({"teaC.QTX: chapter \"Making tea\", page 3: <P3> has the title line \"L'été\" where the "
                      "topic is \"L’été\" (\"'\" U+0027 against \"’\" U+2019)" +
                          told,
                      "teaC.QTX: chapter \"Making tea\", page 6: <P6> has the title line \"Last\" where the "
                      "topic is \"Making tea\" (\"L\" U+004C against \"M\" U+004D)" +
                          told}));

    std::vector<int> toldOnThePage;
    for (int page = 1; page <= std::ssize(titleLines); ++page) {
        title.player().run("[GotoLesson]1A," + std::to_string(page));
        const auto complaints = title.complaints.take();
        if (!complaints.empty())
            toldOnThePage.push_back(page);
        EXPECT_THAT(complaints, Each("<U> tag does not match current topic."));
    }
    EXPECT_THAT(toldOnThePage, testing::ElementsAre(3, 6));
}

TEST(MinimalTitle, APageThatTheStageCannotHoldIsToldOnStandardError)
{
    std::string lines;
    for (int line = 1; line <= 40; ++line)
        lines += "Line " + std::to_string(line) + "\r\n";
    const TempFolder folder;
    writeMinimalTitle(folder, pageOf("LONG") + pageOf("LONG") + pageOf("LONG", "Brewing"),
                      "<LONG>\r\n" + lines);

    const TempFolder data;
    PlayedTitle title(folder.path(), {.user = "Ann", .dataFolder = data.path()});
    title.player().run("[GotoLesson]1A,2");
    EXPECT_THAT(title.complaints.take(),
                testing::ElementsAre("chapter \"Making tea\", page 2: the text of <LONG> is too "
                                     "long for the stage, and what does not fit is cut off"));
}

} // namespace
} // namespace nelvox::test
