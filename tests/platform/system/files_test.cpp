#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/desktop.h"
#include "nelvox/platform/system/files.h"
#include "support/failure.h"
#include "support/restrictions.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace nelvox::test {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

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
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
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

TEST_F(LinkedData, ALearnersOwnLinkLeadsOnlyToTheirOwnFiles)
{
    fs::permissions(outside.path(), fs::perms::all);
    fs::permissions(outside.path("profile"), fs::perms::all);
    ASSERT_EQ(seteuid(otherAccount), 0);
    {
        const TempFolder own;
        const std::string file = own.write("progress", "old");
        fs::create_symlink(file, own.path("linked"));
        fs::create_symlink(outside.path("profile"), own.path("files.ini"));

        replaceFile(own.path("linked"), "new");
        EXPECT_EQ(failureOf([&] { replaceFile(own.path("files.ini"), "new"); }), ErrorCode::FileAccess);

        EXPECT_EQ(own.read("progress"), "new");
        EXPECT_TRUE(fs::is_symlink(own.path("linked")));
    }
    EXPECT_EQ(seteuid(0), 0);
    EXPECT_EQ(outside.read("profile"), "echo hello\n");
}

TEST(Files, ADraftTakesANameThatNothingElseHoldsAndLeftoversGo)
{
    const TempFolder folder;
    folder.write(".nelvox-draft/inside", "mine");
    folder.write(".nelvox-draft-killed", "half a file");

    replaceFile(folder.path("files.ini"), "new");

    EXPECT_EQ(folder.read("files.ini"), "new");
    EXPECT_EQ(folder.read(".nelvox-draft/inside"), "mine");
    EXPECT_FALSE(fs::exists(folder.path(".nelvox-draft-killed")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
}

TEST(Files, AFileFarLargerThanOursIsSetAsideWholeAndBegunAfresh)
{
    const TempFolder folder;
    const std::string file = folder.write("progress", "huge");
    fs::resize_file(file, largestStoredFile + 1);
    folder.write("progress.too-large", "set aside before");
    const auto append = [](std::string_view bytes) { return std::string(bytes) + "more"; };

    EXPECT_EQ(failureOf([&] { return readStoredFile(file); }), ErrorCode::FileAccess);
    EXPECT_EQ(updateFile(file, append), folder.path("progress.too-large-2"));
    EXPECT_EQ(updateFile(file, append), std::nullopt);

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
