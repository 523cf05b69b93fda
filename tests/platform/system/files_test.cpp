#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/desktop.h"
#include "nelvox/platform/system/files.h"
#include "support/failure.h"
#include "support/restrictions.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace nelvox::test {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

TEST(Component, ItsFolderIsTheLibrarysOwnAtFirst)
{
    EXPECT_TRUE(fileExists(componentFolder() + "\\libnelvoxv2.so"));
}

TEST(CodePage, EveryByteSurvivesAndOtherCharactersBecomeQuestionMarks)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(toAnsi(fromAnsi(bytes)), bytes);
    EXPECT_EQ(fromAnsi("\x80 \x93\xE9\x94 \x9F"), "€ “é” Ÿ");
    EXPECT_EQ(toAnsi("a中\u0080\xFF"), "a???");
}

TEST(CodePage, ATextFileIsUtf8WhenMarkedOrWhollyValidAndWindows1252Otherwise)
{
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\xEF\xBB\xBF[Lesson]", "[Lesson]"},
        {"\xC3\xA9"
         "chelle \xE2\x80\x94 5 \xC2\xB0"
         "C",
         "échelle — 5 °C"},
        {"\xEF\xBB\xBF\xC3\xA9"
         "chelle",
         "échelle"},
        // One byte that UTF-8 cannot hold makes the whole file Windows-1252, as titles always were.
        {"\xC3\xA9"
         "chelle \xE9",
         "Ã©chelle é"},
        {"\x93"
         "caf\xE9\x94",
         "“café”"},
        {"\xEF\xBB\xBF"
         "caf\xE9",
         "caf\uFFFD"},
        {"\xEF\xBB\xBF", ""},
        {"", ""},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(fromTextFile(bytes), text) << bytes;
}

TEST(Files, AreFoundWithEitherSeparatorInAnyCaseButTheExactNameWins)
{
    const TempFolder folder;
    for (const char* name : {"MÉDIA/UI/Back.PNG", "twin", "TWIN", "odd\\name/File", "caf\xE9/File"})
        folder.write(name, name);

    const std::pair<const char*, const char*> cases[] = {
        {"média\\ui\\back.png", "MÉDIA/UI/Back.PNG"},
        {"média\\\\ui/..\\UI/back.png", "MÉDIA/UI/Back.PNG"},
        {"twin", "twin"},
        {"TWIN", "TWIN"},
        {"odd\\name\\file", "odd\\name/File"},
        {"caf\xE9\\file", "caf\xE9/File"},
    };
    for (const auto& [written, real] : cases)
        EXPECT_EQ(readFile(folder.path() + "\\" + written), real) << written;

    EXPECT_FALSE(fileExists(folder.path("caf\xE8/File")));
    EXPECT_EQ(nativePath(folder.path("média\\New\\x.ini")), folder.path("MÉDIA/New/x.ini"));
}

TEST(Files, OnlyOrdinaryFilesAreReadAndEachFailureSaysWhatIsWrong)
{
    const TempFolder folder;
    ASSERT_EQ(mkfifo(folder.path("pipe").c_str(), 0600), 0);

    const std::pair<std::string, ErrorCode> cases[] = {
        {folder.path("pipe"), ErrorCode::FileAccess},
        {"/dev/zero", ErrorCode::FileAccess},
        {folder.path(), ErrorCode::FileAccess},
        {folder.write("secret", "x") + "\0.png"s, ErrorCode::FileAccess},
        {folder.path() + std::string(100'000, '\\'), ErrorCode::FileAccess},
        {folder.path("absent"), ErrorCode::FileNotFound},
        {"", ErrorCode::FileNotFound},
        {folder.path("absent\\file"), ErrorCode::PathNotFound},
    };
    for (const auto& [path, code] : cases) {
        EXPECT_EQ(failureOf([&name = path] { return readFile(name); }), code) << path.substr(0, 80);
        EXPECT_FALSE(fileExists(path));
    }
    EXPECT_EQ(failureOf([&] { replaceFile(folder.path("pipe"), "x"); }), ErrorCode::FileAccess);
    for (const auto& read : {readFile, readStoredFile})
        EXPECT_THAT([&] { read(folder.path("pipe")); },
                    ThrowsMessage<Error>(HasSubstr("not a regular file")));
}

TEST(Files, APipeIsNeverOpenedEvenToRead)
{
    const TempFolder folder;
    ASSERT_EQ(mkfifo(folder.path("files.ini").c_str(), 0600), 0);
    // The writer waits until a reader opens the pipe.
    const pid_t writer = fork();
    if (writer == 0) {
        const int end = open(folder.path("files.ini").c_str(), O_WRONLY);
        _exit(end >= 0 ? 1 : 0);
    }
    std::this_thread::sleep_for(100ms);
    for (const auto& read : {readFile, readStoredFile})
        EXPECT_EQ(failureOf([&] { return read(folder.path("files.ini")); }), ErrorCode::FileAccess);
    EXPECT_EQ(failureOf([&] { replaceFile(folder.path("files.ini"), "x"); }), ErrorCode::FileAccess);

    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(waitpid(writer, nullptr, WNOHANG), 0) << "the pipe was opened";
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

TEST(Files, ReplacingKeepsTheNameThePermissionsAndALink)
{
    const TempFolder folder;
    const std::string file = folder.write("data/Ann.INI", "old");
    fs::permissions(file, fs::perms(0640));
    fs::create_symlink(file, folder.path("link"));

    replaceFile(folder.path("DATA\\ann.ini"), "new");
    updateFile(folder.path("link"), [](std::string_view bytes) { return std::string(bytes) + "er"; });

    EXPECT_EQ(folder.read("data/Ann.INI"), "newer");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_symlink(folder.path("link")));
}

TEST(Files, AWriteThatRunsOutOfRoomIsReportedAndLeavesTheOldFileAlone)
{
    const TempFolder folder;
    const std::string file = folder.write("record", "old");

    const auto failure = failureOf([&] {
        const FullDisk full;
        replaceFile(file, std::string(100, 'x'));
    });

    EXPECT_EQ(failure, ErrorCode::FileAccess);
    EXPECT_EQ(folder.read("record"), "old");
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{".nelvox-lock", "record"}));
}

TEST(Files, AFolderWhereNothingCanBeWrittenIsTheReasonThatASaveFails)
{
    const TempFolder folder;
    folder.write("files.ini", "old");
    const ReadOnlyFolder readOnly(folder.path());
    EXPECT_THAT([&] { replaceFile(folder.path("files.ini"), "new"); },
                ThrowsMessage<Error>(HasSubstr("files.ini (Permission denied)")));
}

/// Links as another account could place them in a data folder that others may write to.
class LinkedData : public testing::Test {
protected:
    static constexpr uid_t otherAccount = 65534;

    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "only root can make a link or a file that belongs to another account";
        outside.write("profile", "echo hello\n");
        outside.write("theirs", "keep\n");
        EXPECT_EQ(lchown(outside.path("theirs").c_str(), otherAccount, otherAccount), 0);
        data.write("learners/.keep", "");
    }

    void link(const std::string& target, const std::string& name, uid_t owner) const
    {
        fs::create_symlink(target, data.path(name));
        EXPECT_EQ(lchown(data.path(name).c_str(), owner, owner), 0);
    }

    TempFolder outside;
    TempFolder data;
};

TEST_F(LinkedData, ASaveNeverChangesAFileThroughALinkThatAnotherAccountCouldHavePlaced)
{
    struct Case {
        std::string target;
        std::string link;
        uid_t owner;
        std::string saved;
    };
    const Case cases[] = {
        {outside.path("profile"), "files.ini", otherAccount, "files.ini"},
        {outside.path(), "learners/bob", otherAccount, "learners/bob/profile"},
    };
    for (const auto& [target, name, owner, saved] : cases) {
        link(target, name, owner);
        EXPECT_EQ(failureOf([&] { replaceFile(data.path(saved), "[Engine]\r\n"); }), ErrorCode::FileAccess)
            << name;
        EXPECT_EQ(failureOf([&] { updateFile(data.path(saved), [](auto) { return "[Engine]\r\n"; }); }),
                  ErrorCode::FileAccess)
            << name;
        EXPECT_TRUE(fs::is_symlink(data.path(name))) << name;
    }
    EXPECT_EQ(failureOf([&] { return readStoredFile(data.path("files.ini")); }), ErrorCode::FileAccess);
    EXPECT_EQ(outside.read("profile"), "echo hello\n");
    EXPECT_EQ(outside.read("theirs"), "keep\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), {}), 2) << "no draft beside a target";
}

TEST_F(LinkedData, AnotherAccountsLinkMakesNoFolderThroughIt)
{
    link(outside.path(), "learners/ann", otherAccount);
    EXPECT_THAT([&] { createFolders(data.path("learners/ann/settings")); },
                ThrowsMessage<Error>(HasSubstr("a link that another account made")));
    EXPECT_FALSE(fs::exists(outside.path("settings")));

    link(outside.path(), "system", 0);
    createFolders(data.path("system/ann/deeper"));
    EXPECT_TRUE(fs::is_directory(outside.path("ann/deeper")));
}

TEST_F(LinkedData, TheWalkThroughTheFoldersFollowsNoLinkThatAppearsMeanwhile)
{
    // A folder of the learner's, and another account's link that takes its place again and again.
    data.write("learners/ann/progress", "mine");
    link(outside.path(), "learners/swapped", otherAccount);
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        while (!done)
            renameat2(AT_FDCWD, data.path("learners/ann").c_str(), AT_FDCWD,
                      data.path("learners/swapped").c_str(), RENAME_EXCHANGE);
    });
    for (int round = 0; round < (1 << 12); ++round) {
        skipOnError([&] { replaceFile(data.path("learners/ann/profile"), "[Engine]\r\n"); });
        skipOnError([&] { createFolders(data.path("learners/ann/deeper")); });
    }
    done = true;
    swapper.join();

    EXPECT_EQ(outside.read("profile"), "echo hello\n");
    EXPECT_FALSE(fs::exists(outside.path("deeper")));
}

TEST_F(LinkedData, ALearnersOwnLinkIsFollowedWhereverItLeadsAndNoOtherAccounts)
{
    // A shared folder, whose files another account made.
    constexpr uid_t learner = otherAccount - 1;
    fs::permissions(outside.path(), fs::perms::all);
    fs::permissions(outside.path("theirs"), fs::perms(0666));
    ASSERT_EQ(seteuid(learner), 0);
    {
        const TempFolder own;
        fs::create_symlink(outside.path(), own.path("shared"));
        replaceFile(own.path("shared/theirs"), "mine");
        EXPECT_EQ(readStoredFile(own.path("shared/theirs")), "mine");
        createFolders(own.path("shared/inner"));
    }
    EXPECT_EQ(seteuid(0), 0);
    EXPECT_TRUE(fs::is_directory(outside.path("inner")));

    link(outside.path(), "theirs", otherAccount);
    fs::permissions(data.path(), fs::perms(0755));
    ASSERT_EQ(seteuid(learner), 0);
    const auto refused = ThrowsMessage<Error>(HasSubstr("a link that another account made"));
    EXPECT_THAT([&] { static_cast<void>(readStoredFile(data.path("theirs/theirs"))); }, refused);
    EXPECT_THAT([&] { replaceFile(data.path("theirs/theirs"), "again"); }, refused);
    EXPECT_EQ(seteuid(0), 0);
    EXPECT_EQ(outside.read("theirs"), "mine");
}

TEST_F(LinkedData, OnlyTheLearnersOwnDraftsAreCleared)
{
    const std::string theirs = data.write(".nelvox-draft-abcd1234", "theirs");
    EXPECT_EQ(lchown(theirs.c_str(), otherAccount, otherAccount), 0);
    replaceFile(data.path("files.ini"), "new");
    EXPECT_EQ(data.read(".nelvox-draft-abcd1234"), "theirs");
}

TEST(Files, OnlyDraftsThatKilledWritersLeftAreCleared)
{
    const TempFolder folder;
    folder.write(".nelvox-draft-folder00/inside", "mine");
    folder.write(".nelvox-draft-k1lled00", "half a file");
    folder.write(".nelvox-draft-notes", "a file of the learner's");

    replaceFile(folder.path("files.ini"), "new");

    EXPECT_EQ(folder.read("files.ini"), "new");
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{".nelvox-draft-folder00", ".nelvox-draft-notes",
                                                             ".nelvox-lock", "files.ini"}));
}

/// The names of the files that one save makes in the folder.
std::vector<std::string> namesMadeBySaving(const std::string& folder)
{
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    inotify_add_watch(watch, folder.c_str(), IN_CREATE);
    replaceFile(folder + "/files.ini", "saved");
    std::vector<std::string> names;
    alignas(inotify_event) char events[4096];
    for (ssize_t size = read(watch, events, sizeof events), at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        names.emplace_back(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    close(watch);
    return names;
}

TEST(Files, ADraftIsMadeExclusivelyUnderARandomName)
{
    const TempFolder folder;
    static_cast<void>(namesMadeBySaving(folder.path()));
    const std::string first = namesMadeBySaving(folder.path()).at(0);
    EXPECT_THAT(first, testing::MatchesRegex(R"(\.nelvox-draft-[a-z0-9]{8})"));
    EXPECT_NE(namesMadeBySaving(folder.path()).at(0), first);

    // A process made here draws the names that this one will draw next, so what it saw can be put in the way.
    const pid_t child = fork();
    if (child == 0) {
        std::ofstream(folder.path("next")) << namesMadeBySaving(folder.path()).at(0);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    const TempFolder other;
    fs::create_directory(other.path(folder.read("next")));
    replaceFile(other.path("files.ini"), "new");
    EXPECT_EQ(other.read("files.ini"), "new");
    EXPECT_TRUE(fs::is_directory(other.path(folder.read("next"))));
}

TEST(Files, AWriterWaitsForALockAFewSecondsAtMostAndThenNoMoreUntilItHasOne)
{
    using Clock = std::chrono::steady_clock;
    const TempFolder folder;
    const auto save = [&] {
        const auto start = Clock::now();
        try {
            updateFile(folder.path("files.ini"), [](auto) { return "new"; });
            return std::pair{std::string("saved"), Clock::now() - start};
        } catch (const Error& error) {
            return std::pair{error.description(), Clock::now() - start};
        }
    };
    {
        const HeldLock held(folder.path());
        const auto [failure, waited] = save();
        EXPECT_THAT(failure, HasSubstr(inUseElsewhere));
        EXPECT_GE(waited, lockWait);
        EXPECT_LT(waited, lockWait + 1s);
        EXPECT_LT(save().second, 100ms) << "a second wait";
    }
    EXPECT_EQ(save().first, "saved");
    {
        const HeldLock held(folder.path());
        EXPECT_GE(save().second, lockWait) << "it waits again once it has had the lock";
    }
    EXPECT_EQ(save().first, "saved");
}

TEST(Files, TheLockIsAFileOpenForWritingAsOnNfsAndNotTheFolder)
{
    const TempFolder folder;
    const int held = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::string flags;
    updateFile(folder.path("files.ini"), [&](auto) {
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (fs::read_symlink(entry.path(), error) == folder.path(".nelvox-lock")) {
                std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
                for (std::string line; std::getline(info, line);) {
                    if (line.starts_with("flags:"))
                        flags = line;
                }
            }
        }
        return "new";
    });
    close(held);
    EXPECT_EQ(folder.read("files.ini"), "new");
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(std::stoi(flags.substr(flags.find_first_of("01234567")), nullptr, 8) & O_ACCMODE, O_RDWR);
}

TEST(Files, AFileFarLargerThanOursIsSetAsideWholeAndBegunAfresh)
{
    const TempFolder folder;
    const std::string file = folder.write("progress", "huge");
    fs::resize_file(file, largestStoredFile + 1);
    folder.write("progress.too-large", "set aside before");
    const auto append = [](std::string_view bytes) { return std::string(bytes) + "more"; };

    EXPECT_EQ(failureOf([&] { return readStoredFile(file); }), ErrorCode::FileAccess);
    std::vector<std::string> setAside;
    const auto tell = [&](const std::string& name) { setAside.push_back(name); };
    updateFile(file, append, tell);
    updateFile(file, append, tell);
    EXPECT_EQ(setAside, std::vector<std::string>{folder.path("progress.too-large-2")});

    EXPECT_EQ(folder.read("progress"), "moremore");
    EXPECT_EQ(folder.read("progress.too-large"), "set aside before");
    EXPECT_EQ(fs::file_size(folder.path("progress.too-large-2")), largestStoredFile + 1);
}

/// Puts an opener first on the path that notes its process id and its arguments.
class ShellOpen : public testing::Test {
protected:
    ShellOpen()
    {
        const std::string script =
            "#!/bin/sh\ncd \"${0%/*}\"\nprintf '[%s]' \"$@\" >arguments\necho $$ >pid\n";
        fs::permissions(folder.write("xdg-open", script), fs::perms::owner_all);
        setenv("PATH", (folder.path() + ':' + usualPath_).c_str(), 1);
    }
    ~ShellOpen() override { setenv("PATH", usualPath_.c_str(), 1); }

    TempFolder folder;

private:
    std::string usualPath_ = std::getenv("PATH");
};

TEST_F(ShellOpen, HandsOverOneArgumentThatIsNeverAnOption)
{
    const std::pair<std::string, std::string> cases[] = {
        {"https://example.org/A\\b?x=1&y=$(id); z", "https://example.org/A\\b?x=1&y=$(id); z"},
        {"mailto:ann@example.org", "mailto:ann@example.org"},
        {"www.example.org", "http://www.example.org"},
        {"--manual", "./--manual"},
        {"-x:y", "./-x:y"},
        {folder.path("docs\\read me.pdf"), folder.write("Docs/Read Me.PDF", "")},
    };
    for (const auto& [target, argument] : cases) {
        shellExecute(target, ShellWait::UntilDone);
        EXPECT_EQ(folder.read("arguments"), '[' + argument + ']');
    }
}

TEST_F(ShellOpen, LeavesNoZombieWhenItDoesNotWait)
{
    shellExecute("https://example.org", ShellWait::No);

    const auto isGone = [&] {
        const std::string pid = folder.read("pid");
        return pid.ends_with('\n') && kill(std::stoi(pid), 0) != 0;
    };
    for (int tries = 0; tries < 3000 && !isGone(); ++tries)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(isGone());
}

} // namespace
} // namespace nelvox::test
