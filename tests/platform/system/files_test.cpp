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
