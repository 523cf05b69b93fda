#include "journeys/sample_journey.h"

#include "nelvox/core/objective.h"
#include "nelvox/platform/forms/controls.h"

namespace nelvox::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

ListBox& listOf(const Form& form)
{
    for (const auto& control : form.Controls()) {
        if (auto* list = dynamic_cast<ListBox*>(control.get()))
            return *list;
    }
    throw std::logic_error("the form has no list");
}

std::vector<std::string> rowsOf(const Form& form)
{
    std::vector<std::string> rows;
    for (int row = 0; row < listOf(form).ListCount(); ++row)
        rows.push_back(listOf(form).List(row));
    return rows;
}

constexpr Point firstRow{20, 8};

/// The menus, windows and switches around the lessons.
class SampleTools : public SampleJourney {
protected:
    SampleTools() { startAs("Ann"); }

    void chooseOption(std::string_view row, std::string_view menu = "Default")
    {
        title->click("Options");
        title->clickMenuRow(menu, row);
    }

    void choosePath(int level)
    {
        title->click("ChangePath");
        title->clickMenuRow("FilterLevel", "FilterLevel:" + std::to_string(level));
    }

    void addFirstBookmark()
    {
        const ModalScript adding = answer("frmzqbookmarksave", "OK");
        ctrl('B');
    }

    /// Opens the bookmark list, and clicks a button with its first row chosen. Returns the rows.
    std::vector<std::string> inBookmarkList(const std::string& button)
    {
        std::vector<std::string> rows;
        const ModalScript asked = answer("frmzqbookmarkquestion", "Goto");
        const ModalScript choosing([&](Form& list) {
            rows = rowsOf(list);
            click(listOf(list), firstRow);
            title->clickIn(list, "frmzqbookmarks", button);
        });
        std::optional<ModalScript> confirming;
        std::optional<ModalScript> leaving;
        if (button == "Delete") {
            confirming.emplace([this](Form& box) { title->clickIn(box, "YESNO", "YES"); });
            leaving.emplace([](Form& list) { pressKey(list, keys::escape); });
        }
        ctrl('B');
        return rows;
    }

    ObjectiveStatus statusOf(std::string_view chapterId, std::string_view topic)
    {
        const Objectives rows = objectivesOf(title->player().display(), chapterId);
        return (*std::ranges::find(rows, topic, &cObjective::Title))->Status();
    }
};

TEST_F(SampleTools, TheGlossaryDefinesATermAndReturnsToThePage)
{
    openTopic(filesChapter, "File sizes");

    const ModalScript reading([this](Form& glossary) {
        EXPECT_EQ(glossary.pixelBounds(), title->form().pixelBounds());
        click(listOf(glossary), firstRow);
        EXPECT_THAT(title->global(globals::hotWordDefinition), HasSubstr("A spare copy"));
        pressKey(glossary, 'K');
        EXPECT_EQ(listOf(glossary).Text(), "Kilobyte");
        EXPECT_THAT(title->global(globals::hotWordDefinition), HasSubstr("A thousand bytes"));
        title->clickIn(glossary, "glossary", "Close");
    });
    chooseOption("Glossary");

    key(keys::right);
    EXPECT_EQ(where(), "1A:5");
}

TEST_F(SampleTools, TheIndexOpensATopic)
{
    const ModalScript choosing([](Form& index) {
        EXPECT_EQ(rowsOf(index).front(), "Choosing good names");
        doubleClick(listOf(index), firstRow);
    });
    title->click("Index");

    EXPECT_EQ(where(), "1A:7");
    title->click("Next");
    EXPECT_EQ(where(), "1A:8");
}

TEST_F(SampleTools, BookmarksAreAddedFollowedAndDeleted)
{
    openTopic(foldersChapter, "Finding things again");
    title->click("Next");
    addFirstBookmark();
    title->click("Menu");
    openTopic(safetyChapter, "Making backups");
    {
        const ModalScript asked = answer("frmzqbookmarkquestion", "Save");
        const ModalScript adding = answer("frmzqbookmarksave", "OK");
        chooseOption("Bookmarks");
    }

    EXPECT_THAT(inBookmarkList("OK"), ElementsAre("Organising with folders, Finding things again",
                                                  "Keeping files safe, Making backups"));
    EXPECT_EQ(where(), "1B:8");

    inBookmarkList("Delete");
    EXPECT_THAT(inBookmarkList("Cancel"), ElementsAre("Keeping files safe, Making backups"));
    EXPECT_EQ(where(), "1B:8");
}

TEST_F(SampleTools, TheMenusLeadWhereTheySay)
{
    title->clickDropButton(foldersChapter);
    title->clickTopic("1B", "Reading a path");
    EXPECT_EQ(where(), "1B:4");

    chooseOption("Heading");
    EXPECT_EQ(where(), "1B:4") << "the row is disabled";
    key(keys::escape);

    chooseOption("Topics");
    title->clickTopic("1B", "Moving and copying");
    EXPECT_EQ(where(), "1B:7");
    ctrl('T');
    title->clickTopic("1B", "Introduction");
    EXPECT_EQ(where(), "1B:2");

    chooseOption("HowTo");
    EXPECT_EQ(where(), "1D:1");
    {
        const ModalScript staying = answer("YESNO", "NO");
        chooseOption("Exit");
    }
    chooseOption("MainMenu");
    EXPECT_EQ(where(), "mainmenu");
    EXPECT_FALSE(title->player().window().closeMenus()) << "a menu was left open";

    const ModalScript reading = answer("ABOUT", "OK");
    title->click("About");
    EXPECT_FALSE(title->finished());
}

TEST_F(SampleTools, AShorterPathDropsAChapterAndSkipsTopicsEverywhere)
{
    choosePath(2);
    EXPECT_FALSE(title->find(safetyChapter));
    {
        const ModalScript looking([](Form& index) {
            EXPECT_THAT(rowsOf(index), Contains("What a file holds"));
            EXPECT_THAT(rowsOf(index), Not(Contains("File sizes")));
            pressKey(index, keys::escape);
        });
        title->click("Index");
    }

    title->click(filesChapter);
    EXPECT_FALSE(title->find("File sizes"));
    title->click("What a file holds");
    title->click("Next");
    EXPECT_EQ(where(), "1A:5");
    title->click("Back");
    EXPECT_EQ(where(), "1A:3");

    title->click("Menu");
    choosePath(0);
    EXPECT_TRUE(title->find(safetyChapter));
}

TEST_F(SampleTools, TheTeachBoxShowsMoreDetailAndFoldsAway)
{
    openTopic(filesChapter, "What a file holds");
    const auto height = [this] { return title->box(host::teachBox).pixelBounds().height(); };
    const int fullHeight = height();
    const int standardInk = inkInTeachBox();

    title->click("ToggleAudio");
    const int detailedInk = inkInTeachBox();
    EXPECT_GT(detailedInk, standardInk * 1.2);

    title->click("ToggleText");
    EXPECT_LT(height(), fullHeight / 2);
    chooseOption("Fold");
    EXPECT_EQ(inkInTeachBox(), detailedInk);

    chooseOption("Detail");
    EXPECT_EQ(inkInTeachBox(), standardInk);

    ctrl('F');
    title->click("Next");
    title->click("Back");
    EXPECT_EQ(height(), fullHeight) << "a new page opens unfolded";
}

TEST_F(SampleTools, TopicModeHasItsOwnMenuAndNoWayBackPastTheTopic)
{
    startAs("Ann", {{"gTopicMode", "True"}});
    openTopic(filesChapter, "File sizes");
    EXPECT_FALSE(title->find("Back")->Enabled());

    title->click("Next");
    EXPECT_TRUE(title->find("Back")->Enabled());
    chooseOption("Back", "TopicMode");
    EXPECT_EQ(where(), "1A:4");

    key(keys::left);
    title->click("Back");
    EXPECT_EQ(where(), "1A:4");
    chooseOption("MainMenu", "TopicMode");
    EXPECT_EQ(where(), "mainmenu");
}

TEST_F(SampleTools, EachLearnerFindsTheirOwnProgressBookmarksPathAndWindow)
{
    const Point centred = title->form().pixelBounds().origin();
    const Point moved{-90, 40};
    drag(title->form(), {300, 10}, moved);
    choosePath(2);
    openTopic(filesChapter, "Names and extensions");
    addFirstBookmark();
    closeWindow(title->form());
    EXPECT_TRUE(title->finished());

    startAs("Bob");
    EXPECT_EQ(title->form().pixelBounds().origin(), centred);
    EXPECT_EQ(statusOf("1A", "Names and extensions"), ObjectiveStatus::NotSeen);
    openTopic(safetyChapter, "Making backups");
    addFirstBookmark();

    startAs("Ann");
    EXPECT_EQ(title->form().pixelBounds().origin(), centred + moved);
    EXPECT_EQ(statusOf("1A", "Names and extensions"), ObjectiveStatus::PartlySeen);
    EXPECT_EQ(statusOf("1C", "Making backups"), ObjectiveStatus::NotSeen);
    EXPECT_FALSE(title->find(safetyChapter));
    EXPECT_THAT(inBookmarkList("OK"), ElementsAre("Working with files, Names and extensions"));
    EXPECT_EQ(where(), "1A:5");
}

} // namespace
} // namespace nelvox::test
