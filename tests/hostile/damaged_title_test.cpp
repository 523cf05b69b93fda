#include "hostile/thorough.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/files.h"
#include "support/input.h"
#include "support/restrictions.h"
#include "support/sample_copy.h"
#include "support/screenshot.h"
#include "support/visitor.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace nelvox::test {
namespace {

using player::Commands;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

Commands everyPageOf(const player::Chapter& chapter)
{
    Commands route;
    for (int page = 1; page <= chapter.pageCount(); ++page)
        route.push_back("[GotoLesson]" + chapter.id + "," + std::to_string(page));
    return route;
}

Commands everyKindOfScreen()
{
    return {"[MainMenu]",
            "[ShowPopupMenu]FilterLevel,588,378",
            "[Glossary]",
            "[LessonIndex]",
            "[NamedMessage]ABOUT",
            "[GotoLesson]1A",
            "[GotoLesson]1A,6",
            "[Bookmarks]",
            "[Message]Hello",
            "[Ask]foldername,FolderName",
            "[goto]",
            "[ShowOptionMenu]",
            "[GotoLesson]1A,10",
            "[Next]",
            "[QuizNext]",
            "[Exit]"};
}

/// Commands that lead to where the file is used.
Commands routeTo(const std::string& file)
{
    const player::Title sample = player::Title::load(sampleTitleFolder());
    const player::Chapter* chapter = sample.findChapter(file.substr(0, file.find('/')));
    if (!chapter)
        return file.ends_with(".png") ? everyKindOfScreen()
                                      : Commands{"[MainMenu]", "[GotoLesson]1A,3", "[Bookmarks]"};

    const Commands pages = everyPageOf(*chapter);
    if (file.ends_with(".quiz"))
        return {pages.back(), "[QuizNext]", "[QuizAnswer]A", "[QuizNext]"};
    if (file.ends_with(".QTX") && !thorough())
        return {pages[pages.size() - 2], pages[1], "[ToggleAudio]"};
    Commands route = pages;
    route.insert(route.end(), {pages[1], "[ToggleAudio]"});
    return route;
}

/// Whether the keys that the sample offers lead to the main menu.
bool findsTheMenu(Visitor& visitor)
{
    const std::pair<int, Modifiers> ways[] = {{'M', {.ctrl = true}}, {'M', {}}, {keys::enter, {}}};
    return std::ranges::any_of(ways, [&](const auto& way) {
        pressKey(visitor.form(), way.first, way.second);
        return visitor.screen() == "mainmenu";
    });
}

std::vector<std::string> filesToDamage()
{
    auto files = sampleFiles();
    if (thorough())
        return files;
    std::erase_if(files, [](const std::string& file) { return file.ends_with(".png"); });
    files.insert(files.end(), {"0a/ui/button-small.png", "0a/ui/teachbox.png"});
    return files;
}

class DamagedFile : public testing::TestWithParam<std::string> {
protected:
    DamagedFile()
    {
        title.shrinkStage();
        title.shrinkIllustrations();
    }

    void expectAWayOn()
    {
        const std::string name = std::filesystem::path(GetParam()).filename();
        const TempFolder data;
        std::optional<Visitor> visitor;
        try {
            visitor.emplace(title.path(), data.path());
        } catch (const Error& refusal) {
            EXPECT_THAT(refusal.description(), HasSubstr(name));
            return;
        }

        for (const std::string& command : routeTo(GetParam())) {
            visitor->run({command});
            EXPECT_EQ(std::exchange(visitor->traps, 0), 0) << command;
        }
        const auto said = visitor->complaints.take();
        if (sampleFile("0a/ui/ui.layout").find('\\' + name) != std::string::npos) {
            EXPECT_THAT(said, Contains(HasSubstr(name)));
        }
        EXPECT_THAT(said, testing::Not(Contains(testing::StartsWith("unhandled"))));
        EXPECT_TRUE(findsTheMenu(*visitor));
        EXPECT_TRUE(visitor->leave());
    }

    SampleCopy title;
};

TEST_P(DamagedFile, IsNamedInARefusalOrLeavesTheLearnerAWayOn)
{
    const std::string whole = sampleFile(GetParam());
    for (const std::size_t length : {whole.size() / 2, std::size_t{0}}) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        title.write(GetParam(), whole.substr(0, length));
        expectAWayOn();
    }
    SCOPED_TRACE("missing");
    removeFile(title.path(GetParam()));
    expectAWayOn();
}

INSTANTIATE_TEST_SUITE_P(Sample, DamagedFile, testing::ValuesIn(filesToDamage()), [](const auto& test) {
    std::string name = test.param;
    std::ranges::replace_if(
        name, [](unsigned char letter) { return !std::isalnum(letter); }, '_');
    return name;
});

/// A digest of what the learner sees after each command, the window's title included.
std::vector<std::size_t> sights(const std::string& folder, const Commands& route,
                                const std::string& dataFolder)
{
    Visitor visitor(folder, dataFolder);
    std::vector<std::size_t> seen;
    const auto look = [&seen](Form& form) {
        const PixelBuffer picture = screenshot(form);
        std::size_t digest = std::hash<std::string>()(form.Caption());
        for (int y = 0; y < picture.size().height; ++y) {
            const std::string_view row(reinterpret_cast<const char*>(picture.view().row(y)),
                                       picture.size().width * 3);
            digest = digest * 31 + std::hash<std::string_view>()(row);
        }
        seen.push_back(digest);
    };
    visitor.onUnexpectedModal = look;
    for (const std::string& command : route) {
        visitor.run({command});
        look(visitor.form());
    }
    EXPECT_THAT(visitor.complaints.take(), IsEmpty());
    return seen;
}

std::vector<std::size_t> sights(const std::string& folder, const Commands& route)
{
    const TempFolder data;
    return sights(folder, route, data.path());
}

TEST(CopiedTitle, PlaysTheSameInCapitalsFromAReadOnlyFolderWithBlanksAndAccents)
{
    const TempFolder disc;
    const std::string folder = "Cours d'été/Fichiers & dossiers/";
    for (const std::string& file : sampleFiles())
        disc.write(folder + upperCase(file), sampleFile(file));

    Commands route{"[SetFilterLevel]1", "[Glossary]",        "[GotoLesson]1A,5",
                   "[ToggleAudio]",     "[GotoLesson]1A,11", "[QuizNext]"};
    if (thorough()) {
        for (const player::Chapter& chapter : player::Title::load(sampleTitleFolder()).chapters)
            std::ranges::copy(everyPageOf(chapter), std::back_inserter(route));
    }
    const auto usual = sights(sampleTitleFolder(), route);

    const ReadOnlyFolder readOnly(disc.path());
    EXPECT_EQ(sights(disc.path(folder), route), usual);
}

bool isTextFile(const std::string& file)
{
    return file.ends_with(".QTX") || file.ends_with(".quiz") || file.ends_with(".cfg");
}

/// A copy of the sample whose lesson texts, quizzes and configuration are rewritten, each as UTF-8 text.
/// `save` gives the bytes of the file.
template <typename Save>
void rewriteTexts(const SampleCopy& copy, Save save)
{
    for (const std::string& file : sampleFiles()) {
        if (isTextFile(file))
            copy.write(file, save(file, fromAnsi(sampleFile(file))));
    }
}

/// Every page in both variants of its text, and a quiz to its end.
Commands everyPageAndAQuiz()
{
    Commands route;
    for (const bool muted : {false, true}) {
        if (muted)
            route.push_back("[ToggleAudio]");
        for (const player::Chapter& chapter : player::Title::load(sampleTitleFolder()).chapters)
            std::ranges::copy(everyPageOf(chapter), std::back_inserter(route));
    }
    route.insert(route.end(), {"[GotoLesson]1A,11", "[QuizNext]"});
    for (int question = 1; question <= 5; ++question)
        route.insert(route.end(), {question % 2 ? "[QuizAnswer]A" : "[QuizAnswer]B", "[QuizNext]"});
    return route;
}

TEST(CopiedTitle, PlaysTheSameWhenItsTextFilesEndTheirLinesWithLfAlone)
{
    const SampleCopy title;
    rewriteTexts(title, [](const std::string&, std::string text) {
        ReplaceAll(text, "\r\n", "\n");
        return toAnsi(text);
    });

    const Commands route = everyPageAndAQuiz();
    EXPECT_EQ(sights(title.path(), route), sights(sampleTitleFolder(), route));
}

TEST(CopiedTitle, ShowsEveryPageTheSameWithItsMarkupInLowerCase)
{
    const SampleCopy title;
    for (const std::string& file : sampleFiles()) {
        if (!file.ends_with(".QTX"))
            continue;
        std::string text = sampleFile(file);
        for (const std::string_view tag :
             {R"(<U>)", R"(<\U>)", R"(<HOT>)", R"(<\HOT>)", R"(<NOTE>)", R"(<\NOTE>)"})
            ReplaceAll(text, tag, lowerCase(tag));
        ASSERT_NE(text, sampleFile(file)) << file;
        title.write(file, text);
    }

    const Commands route = everyPageAndAQuiz();
    EXPECT_EQ(sights(title.path(), route), sights(sampleTitleFolder(), route));
}

/// The sample with letters, dashes and quotation marks beyond ASCII in its texts, its window's title and the
/// name under which it keeps progress.
std::string withAccents(const std::string& file, std::string text)
{
    if (file.ends_with(".cfg")) {
        ReplaceAll(text, "=files", "=fichiers-été");
        ReplaceAll(text, "=Files and Folders", "=Fichiers – “été”, 5 °C");
        return text;
    }
    // Neither keys, markup nor hot words hold a comma.
    ReplaceAll(text, ", ", " – “é”, ");
    return text;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// As an editor on this system saves them: UTF-8, with a byte-order mark before some.
std::string savedAsUtf8(const std::string& file, const std::string& text)
{
    const bool marked = file.ends_with(".cfg") || file.ends_with("C.QTX") || file.starts_with("1b/");
    return (marked ? std::string(byteOrderMark) : "") + withAccents(file, text);
}

std::string savedAsWindows1252(const std::string& file, const std::string& text)
{
    return toAnsi(withAccents(file, text));
}

TEST(CopiedTitle, ShowsTheSameWhenItsTextFilesAreUtf8AsWhenTheyAreWindows1252)
{
    const SampleCopy utf8;
    rewriteTexts(utf8, savedAsUtf8);
    const SampleCopy windows1252;
    rewriteTexts(windows1252, savedAsWindows1252);
    ASSERT_NE(sampleFile("1a/lessonM.QTX"), utf8.read("1a/lessonM.QTX"));

    const Commands route = everyPageAndAQuiz();
    const auto usual = sights(windows1252.path(), route);
    EXPECT_EQ(sights(utf8.path(), route), usual);
    EXPECT_NE(sights(sampleTitleFolder(), route), usual);
}

TEST(CopiedTitle, FindsTheProgressOfItsWindows1252CopyWhenItsTextFilesAreUtf8)
{
    const SampleCopy utf8;
    rewriteTexts(utf8, savedAsUtf8);
    const SampleCopy windows1252;
    rewriteTexts(windows1252, savedAsWindows1252);

    Commands wholeChapter = everyPageOf(*player::Title::load(sampleTitleFolder()).findChapter("1A"));
    wholeChapter.push_back("[MainMenu]");
    const Commands menu{"[MainMenu]"};
    const auto menuAfterChapter = [&](const std::string& folder) {
        const TempFolder data;
        static_cast<void>(sights(windows1252.path(), wholeChapter, data.path()));
        return sights(folder, menu, data.path());
    };

    const auto seen = menuAfterChapter(windows1252.path());
    ASSERT_NE(seen, sights(windows1252.path(), menu));
    EXPECT_EQ(menuAfterChapter(utf8.path()), seen);
}

} // namespace
} // namespace nelvox::test
