#include "hostile/thorough.h"
#include "nelvox/core/objective.h"
#include "nelvox/platform/system/files.h"
#include "support/input.h"
#include "support/restrictions.h"
#include "support/temp_folder.h"
#include "support/visitor.h"

#include <QProcess>
#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <thread>

namespace nelvox::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::literals;
using Pages = std::set<int>;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

class BusyLearner {
public:
    BusyLearner(const std::vector<std::string>& arguments, const Pages& pages)
    {
        QStringList all;
        for (const std::string& argument : arguments)
            all << QString::fromStdString(argument);
        for (const int page : pages)
            all << QString::number(page);
        process_.start(BUSY_LEARNER, all);
    }

    void waitUntilReady()
    {
        process_.waitForReadyRead();
        EXPECT_EQ(process_.readLine().toStdString(), "ready\n");
    }

    void go()
    {
        process_.write("\n");
        process_.waitForBytesWritten();
    }

    void kill() { process_.kill(); }

    /// Waits for its end, and adds the pages that it said were saved.
    void collect(Pages& saved)
    {
        process_.waitForFinished();
        EXPECT_EQ(process_.readAllStandardError().toStdString(), "");
        while (process_.canReadLine())
            saved.insert(process_.readLine().toInt());
    }

private:
    QProcess process_;
};

/// Pages 3 to 18 make eight objectives of two pages each.
class Saving : public testing::Test {
protected:
    Saving()
    {
        std::string pages = "<page/><page/>";
        for (int objective = 1; objective <= 8; ++objective)
            pages += "<page objective='Topic " + std::to_string(objective) + "'/><page/>";
        title.write("title.xml", "<title width='40' height='30'><chapter title='C'>" + pages +
                                     "<page objective='End'/></chapter></title>");
        title.write("0a/ui/ui.layout", "<interface><splash/><mainmenu/></interface>");
        title.write("orvane.cfg", "[Title]\r\nLessonRoot=bare\r\n");
    }

    Pages seenPages(const std::string& user) const
    {
        PlayedTitle played(title.path(), {.user = user, .dataFolder = data.path()});
        Pages seen;
        for (const auto& row : objectivesOf(played.player().display(), "1A")) {
            int page = row->StartPage;
            for (const char flag : row->GetPageFlags()) {
                if (flag == '1')
                    seen.insert(page);
                ++page;
            }
        }
        return seen;
    }

    /// Both pages of each objective that has a bookmark.
    Pages bookmarkedPages(const std::string& user) const
    {
        // What is on the disk, not what this process could not save.
        const Profile profile(readAnsiFile(data.path("bare.ini")));
        Pages pages;
        for (int slot = 1; const auto value = profile.read("bare" + user, "Bookmark" + std::to_string(slot));
             ++slot) {
            const int start = std::stoi(split(*value, ",").at(2));
            pages.insert({start, start + 1});
        }
        return pages;
    }

    /// Progress is told once, and each bookmark each time; all shows meanwhile, and is saved at the end.
    template <typename Restriction, typename... Arguments>
    void expectReportsAndNoLoss(const Arguments&... arguments)
    {
        {
            Visitor visitor(title.path(), data.path());
            visitor.run({"[GotoLesson]1A,3"});
            visitor.player().display().addBMark("");
            {
                const Restriction restriction(arguments...);
                visitor.run({"[GotoLesson]1A,5", "[Next]"});
                visitor.player().display().addBMark("");
                visitor.run({"[GotoLesson]1A,7"});
                visitor.player().display().addBMark("");
                settle();
                EXPECT_EQ(visitor.player().engine().ReadUserProfile("bareAnn", "Bookmark3", ""), "1,7,7");
            }
            const auto bookmarkNotSaved =
                HasSubstr("The bookmark cannot be saved. It is kept until you leave");
            EXPECT_THAT(visitor.complaints.take(),
                        ElementsAre(HasSubstr("cannot be saved"), HasSubstr("message box: Your progress"),
                                    bookmarkNotSaved, bookmarkNotSaved, bookmarkNotSaved, bookmarkNotSaved));
        }
        EXPECT_THAT(bookmarkedPages("Ann"), ElementsAre(3, 4, 5, 6, 7, 8));
        EXPECT_THAT(seenPages("Ann"), ElementsAre(3, 5, 6, 7)) << "the player tries again as it ends";
    }

    TempFolder title;
    TempFolder data;
};

TEST_F(Saving, NothingIsLostWhenOneOfTwoPlayersIsKilled)
{
    // They write the same flags, each with another page of the objective.
    const Pages victimsPages{3, 5, 7, 9, 11, 13, 15, 17};
    const Pages survivorsPages{4, 8, 12, 16};

    std::map<std::string, Pages> saved;
    std::minstd_rand random(std::random_device{}());
    Clock::duration timeToSave = std::chrono::milliseconds(20);
    for (int round = 0; round < (thorough() ? 200 : 6); ++round) {
        const std::string user = "Learner " + std::to_string(round);
        BusyLearner victim({title.path(), data.path(), user}, victimsPages);
        BusyLearner survivor({title.path(), data.path(), user}, survivorsPages);
        victim.waitUntilReady();
        survivor.waitUntilReady();

        victim.go();
        survivor.go();
        std::this_thread::sleep_for(timeToSave * std::uniform_real_distribution()(random));
        victim.kill();
        victim.collect(saved[user]);
        // The kills keep within the victim's work, however fast the machine is.
        timeToSave = saved[user] == victimsPages ? timeToSave / 2 : timeToSave * 11 / 10;
        survivor.collect(saved[user]);
        EXPECT_THAT(saved[user], IsSupersetOf(survivorsPages));
    }

    for (const auto& [user, pages] : saved) {
        EXPECT_THAT(seenPages(user), IsSupersetOf(pages)) << user;
        EXPECT_THAT(bookmarkedPages(user), IsSupersetOf(pages)) << user;
    }
}

TEST_F(Saving, ALockHeldElsewhereDelaysTheStartAFewSecondsAtMostAndIsToldOnce)
{
    data.write("learners/ann/.nelvox-lock", "");
    std::optional<HeldLock> progress(data.path("learners/ann"));
    std::optional<HeldLock> bookmarks(data.path());
    {
        const auto start = Clock::now();
        Visitor visitor(title.path(), data.path());
        EXPECT_LT(Clock::now() - start, lockWait + 2s);
        visitor.run({"[GotoLesson]1A,3", "[Next]"});
        visitor.player().display().addBMark("");
        settle();
        EXPECT_THAT(visitor.complaints.take(),
                    ElementsAre(HasSubstr(inUseElsewhere),
                                HasSubstr("message box: Your files are in use elsewhere"),
                                HasSubstr("The bookmark cannot be saved"),
                                HasSubstr("The bookmark cannot be saved")));
        progress.reset();
        bookmarks.reset();
    }
    EXPECT_THAT(seenPages("Ann"), ElementsAre(3, 4)) << "saved as the player ends";
    EXPECT_THAT(bookmarkedPages("Ann"), ElementsAre(3, 4));
}

TEST_F(Saving, AFullDiskIsReportedAndLosesNothing)
{
    expectReportsAndNoLoss<FullDisk>();
}

TEST_F(Saving, AReadOnlyDataFolderIsReportedAndLosesNothing)
{
    expectReportsAndNoLoss<ReadOnlyFolder>(data.path());
}

} // namespace
} // namespace nelvox::test
