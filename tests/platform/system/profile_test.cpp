#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/profile_file.h"
#include "nelvox/platform/system/settings.h"
#include "support/failure.h"
#include "support/restrictions.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <thread>

namespace nelvox::test {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

void store(const std::string& file, std::string_view section, std::string_view key, std::string_view value)
{
    updateProfile(file, [&](Profile& profile) { profile.write(section, key, value); });
}

int countIn(const Profile& profile)
{
    return std::stoi(profile.read("Ann", "Count").value_or("0"));
}

/// Another process, which adds one to the count so many times.
pid_t startCounting(const std::string& file, int times)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    const auto addOne = [](Profile& profile) {
        profile.write("Ann", "Count", std::to_string(countIn(profile) + 1));
    };
    while (times > 0 && skipOnError([&] { updateProfile(file, addOne); }))
        --times;
    _exit(0);
}

TEST(Profile, ReadsTheFirstMatchInAnyCaseWithoutTheBlanksAroundIt)
{
    const Profile profile("early=1\n [ José ] note\r\n;off=1\n Key\t= a=b \nkey=2\nempty=\n[josé]\nlate=3");

    EXPECT_EQ(profile.read("JOSÉ", "KEY"), "a=b");
    EXPECT_EQ(profile.read("José", "empty"), "");
    for (const char* key : {"early", ";off", "off", "late"})
        EXPECT_EQ(profile.read("José", key), std::nullopt) << key;
}

TEST(Profile, AFileThatBeginsWithAByteOrderMarkKeepsItsFirstEntry)
{
    const TempFolder folder;
    const std::string file = folder.write("a.ini", "\xEF\xBB\xBF[First]\r\nkey=1\r\n[Second]\r\nkey=2\r\n");
    EXPECT_EQ(loadProfile(file).read("First", "key"), "1");

    store(file, "First", "other", "3");
    const Profile stored = loadProfile(file);
    EXPECT_EQ(stored.read("First", "key"), "1");
    EXPECT_EQ(stored.read("First", "other"), "3");
    EXPECT_EQ(stored.read("Second", "key"), "2");
}

TEST(Profile, AWriteKeepsEverythingElseInTheFile)
{
    const TempFolder folder;
    const std::string file = folder.write("a.ini", "; \x81 &#xZ\n[Jos\xE9]\nOne =1\n\n; next\r\n[B]\nstray");

    store(file, "josé", "one", "€");
    store(file, "josé", "Two", "2");
    store(file, "C", "k", "v");

    EXPECT_EQ(
        folder.read("a.ini"),
        "; \x81 &#xZ\r\n[Jos\xE9]\r\nOne =\x80\r\nTwo=2\r\n\r\n; next\r\n[B]\r\nstray\r\n[C]\r\nk=v\r\n");
}

TEST(Profile, NothingBreaksOutOfItsLineOrBrackets)
{
    const std::array<std::string_view, 3> cases[] = {
        {"a]b", "k", "v"}, {"a\nb", "k", "v"}, {"s", "k=", "v"},     {"s", " [k", "v"},
        {"s", ";k", "v"},  {"s", "k\r", "v"},  {"s", "k", "v\n[x]"}, {"s", "k", "v\0w"sv},
    };
    Profile profile;
    for (const auto& entry : cases) {
        EXPECT_EQ(failureOf([&] { profile.write(entry[0], entry[1], entry[2]); }), ErrorCode::InvalidArgument)
            << testing::PrintToString(entry);
    }
    EXPECT_EQ(profile.text(), "");
}

TEST(Profile, NamesInAnyScriptComeBackAndStayDistinct)
{
    const TempFolder folder;
    const std::string file = folder.path("a.ini");
    const std::array names{"王伟", "李娜", "??", "&#x738B;&#x4F1F;", "&#x26;", "&", "Юля", "😀", ""};

    for (const char* name : names) {
        store(file, name, "key", name);
        store(file, "section", name, name);
    }

    const Profile profile = loadProfile(file);
    for (const char* name : names) {
        EXPECT_EQ(profile.read(name, "key"), name);
        EXPECT_EQ(profile.read("section", name), name);
    }
    EXPECT_EQ(profile.read("ЮЛЯ", "key"), "Юля");
}

TEST(Profile, AnEscapeOfHalfASurrogatePairIsTextThatComesBackAsItWas)
{
    // Such a number names no character, so the text stands for itself, as "&#x110000;" does.
    const TempFolder folder;
    const std::string file = folder.write("a.ini", "[A]\r\nlow=&#xDE2D;\r\nhigh=x&#xD83D;&#x4E2D;\r\n");
    const Profile stored = loadProfile(file);
    EXPECT_EQ(stored.read("A", "low"), "&#xDE2D;");
    EXPECT_EQ(stored.read("A", "high"), "x&#xD83D;中");

    for (const char* key : {"low", "high"})
        store(file, "B", key, *stored.read("A", key));
    const Profile reread = loadProfile(file);
    EXPECT_EQ(reread.read("B", "low"), "&#xDE2D;");
    EXPECT_EQ(reread.read("B", "high"), "x&#xD83D;中");
}

/// Adds a word to the list under Ann's "Words", as a player adds a page that it has seen.
UnsavedChanges::Change adding(const std::string& word)
{
    return [word](Profile& profile) {
        profile.write("Ann", "Words", profile.read("Ann", "Words").value_or("") + word + ";");
    };
}

TEST(Profile, AFileThatCannotBeReadOrWrittenIsNotReplacedButTheChangeShowsWhereItIsKept)
{
    // Permissions do not bind root.
    constexpr uid_t nobody = 65534;
    if (getuid() == 0 && seteuid(nobody) != 0)
        GTEST_SKIP() << "cannot act as an ordinary user";
    const TempFolder folder;
    const std::string file = folder.write("a.ini", "[s]\r\nk=old\r\n");
    UnsavedChanges changes;

    for (const fs::perms only : {fs::perms::owner_write, fs::perms::owner_read}) {
        fs::permissions(file, only);
        EXPECT_EQ(
            failureOf([&] { changes.store(file, [](Profile& profile) { profile.write("s", "k", "new"); }); }),
            ErrorCode::FileAccess);
    }
    EXPECT_EQ(folder.read("a.ini"), "[s]\r\nk=old\r\n");
    EXPECT_EQ(changes.load(file).read("s", "k"), "new");
    EXPECT_EQ(loadProfile(file).read("s", "k"), "old") << "reading the file shows only what it holds";

    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    changes.store(file, [](Profile& profile) { profile.write("s", "other", "1"); });
    EXPECT_EQ(folder.read("a.ini"), "[s]\r\nk=new\r\nother=1\r\n") << "stored with the next change";
    EXPECT_EQ(seteuid(getuid()), 0);
}

TEST(Profile, ChangesKeptAfterAFailedSaveAreMadeAgainOnWhatAnotherPlayerStoredMeanwhile)
{
    const TempFolder folder;
    const std::string file = folder.write("a.ini", "[Ann]\r\nWords=old;\r\n");
    const std::string other = folder.path("learners/b.ini");
    UnsavedChanges first;
    UnsavedChanges second;
    {
        const FullDisk full;
        EXPECT_TRUE(failureOf([&] { first.store(file, adding("first")); }));
        EXPECT_TRUE(failureOf([&] { first.store(other, adding("elsewhere")); }));
    }
    EXPECT_EQ(first.load(file).read("Ann", "Words"), "old;first;");
    second.store(file, adding("second"));
    EXPECT_EQ(first.load(file).read("Ann", "Words"), "old;second;first;");

    createFolders(folder.path("learners"));
    first.store(file, adding("again"));
    EXPECT_EQ(loadProfile(file).read("Ann", "Words"), "old;second;first;again;");
    EXPECT_EQ(loadProfile(other).read("Ann", "Words"), "elsewhere;")
        << "stored with the next save that can be";
    first.storeKept();
    EXPECT_EQ(loadProfile(file).read("Ann", "Words"), "old;second;first;again;");
}

TEST(Profile, AFileSetAsideIsBegunAfreshWithAllThatThisPlayerMadeOfIt)
{
    const TempFolder folder;
    // Just under the limit, so that the player's own saves take it over.
    const std::string file =
        folder.write("a.ini", "[Junk]\r\nLine=" + std::string(largestStoredFile - 20, 'x'));
    UnsavedChanges changes;
    std::vector<std::string> setAside;
    const Subscription telling =
        changes.FileSetAside.subscribe([&](const auto& name) { setAside.push_back(name); });
    changes.store(file, adding("first"));
    changes.store(file, adding("second"));

    EXPECT_EQ(setAside, std::vector<std::string>{file + ".too-large"});
    EXPECT_EQ(loadProfile(file).read("Ann", "Words"), "first;second;");
}

TEST(Profile, ProcessesThatWriteAtOnceLoseNothing)
{
    const TempFolder folder;
    for (const pid_t child :
         {startCounting(folder.path("a.ini"), 25), startCounting(folder.path("A.INI"), 25),
          startCounting(folder.path("a.ini"), 25)})
        waitpid(child, nullptr, 0);

    EXPECT_EQ(countIn(loadProfile(folder.path("a.ini"))), 75);
}

TEST(Profile, AKilledWriterLeavesAWholeFileNoLockAndNoLitter)
{
    const TempFolder folder;
    const std::string file = folder.path("a.ini");
    const std::string bookmark(20'000, 'x');
    store(file, "Bob", "Bookmark", bookmark);

    for (int round = 0; round < 30; ++round) {
        const pid_t child = startCounting(file, 1'000'000);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(round * 700us);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(loadProfile(file).read("Bob", "Bookmark") == bookmark);
    }

    store(file, "Bob", "Bookmark", "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2)
        << "the file and its folder's lock";
}

TEST(Settings, EveryApplicationNameGetsItsOwnFileInsideTheFolder)
{
    const TempFolder home;
    setSettingsFolder(home.path("config/settings"));
    const std::string longName(300, 'n');
    const std::vector<std::string> names{"Café", "",      "%",     "..",           "../out",      "..\\out",
                                         "a/b",  "a%2Fb", "a\0b"s, longName + "1", longName + "2"};

    for (std::size_t i = 0; i < names.size(); ++i)
        SaveSetting(names[i], "Current Settings", "Level", std::to_string(i));

    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(GetSetting(names[i], "Current Settings", "Level", "none"), std::to_string(i));
    EXPECT_EQ(GetSetting("CAFÉ", "current settings", "level", "none"), "0");
    EXPECT_EQ(GetSetting("Other", "Current Settings", "Level", "none"), "none");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path("config/settings")), {}), std::ssize(names) + 1);
    setSettingsFolder({});
}

TEST(Settings, AValueThatCannotBeStoredIsKeptAndAFileSetAsideIsTold)
{
    const TempFolder home;
    const auto changes = std::make_shared<UnsavedChanges>();
    std::vector<std::string> setAside;
    const Subscription telling =
        changes->FileSetAside.subscribe([&](const auto& name) { setAside.push_back(name); });
    setSettingsFolder(home.path("settings"), changes);
    const std::string file = home.write("settings/title.ini", "[Current Settings]\r\nLevel=1\r\n");
    fs::resize_file(file, largestStoredFile + 1);
    {
        const FullDisk full;
        EXPECT_TRUE(failureOf([&] { SaveSetting("Title", "Current Settings", "Level", "2"); }));
    }
    EXPECT_EQ(GetSetting("Title", "Current Settings", "Level", "none"), "2");

    changes->storeKept();
    setSettingsFolder({});
    EXPECT_EQ(home.read("settings/title.ini"), "[Current Settings]\r\nLevel=2\r\n");
    EXPECT_EQ(setAside, std::vector<std::string>{file + ".too-large"});
}

} // namespace
} // namespace nelvox::test
