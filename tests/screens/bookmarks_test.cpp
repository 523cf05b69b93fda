#include "nelvox/screens/bookmarks.h"
#include "support/failure.h"
#include "support/input.h"
#include "support/modal_script.h"
#include "support/restrictions.h"
#include "support/test_host.h"

#include <gmock/gmock.h>

#include <list>
#include <optional>

namespace nelvox::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view dialogs = R"(
    <frmzqbookmarkquestion width="99" height="99">
      <hotkey key="G" command="$DLG:GoTo"/><hotkey key="S" command="$DLG:Save"/>
    </frmzqbookmarkquestion>
    <frmzqbookmarksave width="99" height="99">
      <hotkey key="O" command="$DLG:OK"/><hotkey key="C" command="$DLG:Cancel"/>
    </frmzqbookmarksave>
    <dialog width="300" bkgcolor="white" textlocation="0,0,200,20" belowtext="30">
      <hotkey key="Y" command="$DLG:YES"/><hotkey key="N" command="$DLG:NO"/>
    </dialog>)";

constexpr std::string_view listDialog = R"(
    <frmzqbookmarks width="200" height="200">
      <listbox id="lstBookmarks" location="0,30,190,150"/>
      <button id="OK" src="b.bmp" x="0" y="0" shortcut="O"/>
      <button id="Delete" src="b.bmp" x="50" y="0" shortcut="D"/>
      <hotkey key="F" command="$DLG:Delete"/><hotkey key="C" command="$DLG:Cancel"/>
    </frmzqbookmarks>)";

class Bookmarks : public HostedTest {
protected:
    Bookmarks()
    {
        writeCells("b.bmp", {40, 20}, {green, green, green, grey}, Strip::Down);
        start(std::string(dialogs).append(listDialog));
        set(globals::currentUser, "Ann");
        set(globals::chapterCount, 2);
        set(globals::chapterTitle(2), "  Folders");
        engine->AddObjective("1B", "Making one", 5, 0);
        engine->AddObjective("1B", "Moving one", 12, 0);
    }

    void store(int slot, std::string_view value) const
    {
        engine->WriteUserProfile("lessonAnn", "Bookmark" + std::to_string(slot), value, false);
    }
    [[nodiscard]] std::string stored(int slot) const
    {
        return engine->ReadUserProfile("lessonAnn", "Bookmark" + std::to_string(slot), "");
    }

    /// These queue what the learner does in the next dialog.
    void answer(char key)
    {
        script.emplace_back([key](Form& window) { pressKey(window, key); });
    }
    void chooseFrom(const StringArray& rows, int row, char key)
    {
        script.emplace_back([=](Form& window) {
            auto& list = window.control<ListBox>("lstBookmarks");
            StringArray listed;
            for (int index = 0; index < list.ListCount(); ++index)
                listed.push_back(list.List(index));
            EXPECT_EQ(listed, rows);
            EXPECT_EQ(list.ListIndex(), 0);
            EXPECT_TRUE(list.hasFocus());
            list.setListIndex(row);
            pressKey(window, key);
        });
    }

    void openMenu()
    {
        EXPECT_TRUE(run("bookmarks"));
        script.clear();
        EXPECT_THAT(componentForms(), IsEmpty());
    }

    const std::string making = "Folders, Making one";
    const std::string moving = "Folders, Moving one";
    std::list<ModalScript> script;
};

TEST_F(Bookmarks, SavesTheCurrentTopicAndAsksFirstOnlyIfSomeAreStored)
{
    set(globals::topicTitle, "Making one");
    answer('C');
    openMenu();
    EXPECT_THAT(display.bookmarks, IsEmpty());

    store(10, "2,0,5");
    answer('S');
    answer('O');
    openMenu();
    EXPECT_THAT(display.bookmarks, ElementsAre("Making one"));
}

TEST_F(Bookmarks, FollowsTheChosenRowToItsObjective)
{
    store(2, "2,0,5");
    store(3, UIBookmarks::emptySlot);
    store(7, " 2,13,12");
    answer('G');
    chooseFrom({making, moving}, 1, 'O');
    openMenu();
    EXPECT_THAT(display.proxied, ElementsAre("[GotoIndex]Moving one"));
}

TEST_F(Bookmarks, DeletesOnlyWhatIsSelectedAndConfirmedAndEndsWithTheLast)
{
    store(2, "2,0,5");
    store(7, "2,0,12");
    answer('G');
    chooseFrom({making, moving}, ListBox::noSelection, 'F');
    chooseFrom({making, moving}, 0, 'D');
    answer('N');
    chooseFrom({making, moving}, 1, 'D');
    answer('Y');
    chooseFrom({making}, 0, 'D');
    answer('Y');
    openMenu();
    EXPECT_EQ(stored(2), UIBookmarks::emptySlot);
    EXPECT_EQ(stored(7), UIBookmarks::emptySlot);
}

TEST_F(Bookmarks, StaleOnesAreListedCanBeDeletedAndLeadNowhere)
{
    store(1, "junk");
    store(2, "9,0,4");
    store(3, "2,0,6");
    answer('G');
    chooseFrom({"junk", "Chapter 9, page 4", "Folders, page 6"}, 0, 'D');
    answer('Y');
    chooseFrom({"Chapter 9, page 4", "Folders, page 6"}, 1, 'O');
    openMenu();
    EXPECT_THAT(display.proxied, IsEmpty());
}

TEST_F(Bookmarks, ADeletionThatCannotBeSavedIsReportedAndStillShowsEachTime)
{
    store(1, "2,0,5");
    store(2, "2,0,12");
    std::optional<ReadOnlyFolder> readOnly;
    answer('G');
    chooseFrom({making, moving}, 0, 'D');
    script.emplace_back([&](Form& window) {
        readOnly.emplace(data.path());
        pressKey(window, 'Y');
    });
    chooseFrom({moving}, 0, 'D');
    answer('Y');
    openMenu();
    readOnly.reset();

    EXPECT_THAT(
        display.reportedErrors,
        ElementsAre(testing::StartsWith("The bookmark is deleted until you leave the course, but that "
                                        "cannot be saved."),
                    testing::StartsWith("The bookmark is deleted until")));
    EXPECT_EQ(stored(1), "0,0,0");
    EXPECT_THAT(data.read("lesson.ini"), testing::HasSubstr("Bookmark1=2,0,5"));
}

TEST_F(Bookmarks, EndsWhenTheHostClosesTheListOrExitsDuringTheConfirmation)
{
    store(1, "2,0,5");
    answer('G');
    script.emplace_back([](Form& window) { window.Hide(); });
    openMenu();

    answer('G');
    chooseFrom({making}, 0, 'D');
    script.emplace_back([this](Form&) { engine->Cleanup(); });
    openMenu();
    startWithoutWritingLayout();
    EXPECT_EQ(stored(1), "2,0,5");
}

TEST_F(Bookmarks, LeavesNoFormBehindWhenTheLayoutLacksItsList)
{
    start(std::string(dialogs) + "<frmzqbookmarks/>");
    store(1, "2,0,5");
    answer('G');
    EXPECT_TRUE(failureOf([this] { return run("bookmarks"); }));
    EXPECT_THAT(componentForms(), IsEmpty());
}

} // namespace
} // namespace nelvox::test
