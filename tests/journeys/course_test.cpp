#include "journeys/sample_journey.h"
#include "support/test_host.h"

#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/screens/quiz.h"
#include "nelvox/teachbox/lesson_text.h"
#include "nelvox/teachbox/page_markup.h"
#include "nelvox/widgets/chapter_button.h"

#include <set>

namespace nelvox::test {
namespace {

using player::Chapter;
using player::Commands;
using testing::Not;
using testing::StartsWith;

/// The keys of the lesson texts that a page's commands with that verb name.
std::vector<std::string> textKeys(const Commands& page, std::string_view verb = "")
{
    std::vector<std::string> found;
    for (const std::string& command : page) {
        if (!command.starts_with(verb))
            continue;
        for (const std::string& parameter : split(command.substr(command.find(']') + 1), ",")) {
            if (parameter.starts_with('<'))
                found.push_back(parameter);
        }
    }
    return found;
}

std::set<std::string> hotPhrasesOf(std::string_view text)
{
    const auto phrases = hotPhrases(text);
    return {phrases.begin(), phrases.end()};
}

/// The parameter is the variant of the lesson texts: "M" is the standard one, "C" the detailed one.
class WholeCourse : public SampleJourney, public testing::WithParamInterface<std::string> {
protected:
    void readChapter(const Chapter& chapter)
    {
        for (int number = 1; number <= chapter.pageCount(); ++number) {
            const std::string place = chapter.id + ":" + std::to_string(number);
            SCOPED_TRACE(place);
            ASSERT_EQ(where(), place);
            checkPage(chapter.pages[number - 1]);
            goOn();
        }
        EXPECT_EQ(where(), "mainmenu");
    }

    void checkPage(const Commands& page)
    {
        for (const std::string& textKey : textKeys(page))
            EXPECT_THAT(gTeachbox->findText(textKey), Not(StartsWith("No text found")));

        const auto boxTexts = textKeys(page, "[SetTeachbox]");
        ASSERT_EQ(title->box(host::teachBox).Visible(), !boxTexts.empty());
        if (!boxTexts.empty())
            checkTeachBox(gTeachbox->findText(boxTexts.front(), GetParam()));
        expectOnStage(host::popupTextBox);
    }

    void checkTeachBox(const std::string& text)
    {
        expectOnStage(host::teachBox);
        EXPECT_GT(inkInTeachBox(), std::ssize(text));

        const auto words = title->hotWords();
        EXPECT_EQ(std::set(words.begin(), words.end()), hotPhrasesOf(text));
        for (const std::string& word : words)
            lookUp(word);
    }

    void lookUp(const std::string& word)
    {
        const auto term = std::ranges::find(course.glossary, lowerCase(word),
                                            [](const auto& entry) { return lowerCase(entry.name); });
        ASSERT_NE(term, course.glossary.end()) << word << " is not in the glossary";

        title->click(word);
        EXPECT_TRUE(title->box(host::hotWordBox).Visible()) << word;
        EXPECT_EQ(title->global(globals::hotWordDefinition), term->definition);
        expectOnStage(host::hotWordBox);
        key(keys::escape);
        EXPECT_FALSE(title->box(host::hotWordBox).Visible());
    }

    void expectOnStage(std::string_view boxName)
    {
        const PictureBox& box = title->box(boxName);
        const Rect stage = Rect::at({}, course.stageSize);
        EXPECT_TRUE(!box.Visible() || stage.united(box.pixelBounds()) == stage) << boxName << " sticks out";
    }

    void goOn()
    {
        if (title->screen() == "chapterobjectives")
            title->click("Begin");
        else if (title->screen() == "UIQuizV2")
            takeQuiz();
        else if (title->find("Next")->Enabled())
            title->click("Next");
        else
            doTask();
    }

    void doTask()
    {
        const std::string page = where();
        title->click("Next");
        key(keys::right);
        ASSERT_EQ(where(), page) << "the task can be skipped";

        for (const auto& button : title->player().engine().zlist()) {
            const std::string id = button->ID();
            if (button->Command() == "[Next]")
                return title->click(id);
            if (button->Command().starts_with("[Ask]")) {
                const ModalScript naming([](Form& dialog) {
                    typeText(dialog, "Café");
                    pressKey(dialog, keys::enter);
                });
                title->click(id);
                EXPECT_EQ(title->global("FolderName"), "Café");
                return;
            }
        }
    }

    void takeQuiz()
    {
        for (int question = 1; question <= UIQuizV2::questionCount; ++question) {
            title->click("Next");
            title->click("AnswerA");
        }
        title->click("Next");
        title->click("Main menu");
    }

    bool isTicked(const Chapter& chapter)
    {
        return dynamic_cast<UIChapterButton&>(*title->find(chapter.title)).Complete;
    }

    const player::Title course = player::Title::load(sampleTitleFolder());
};

TEST_P(WholeCourse, EveryPageShowsItsTextFitsTheStageAndDefinesItsHotWords)
{
    startAs("Ann", {{"gbAudioMute", GetParam() == "C" ? "True" : "False"}});

    for (const Chapter& chapter : std::span(course.chapters).first(course.chapterCount)) {
        EXPECT_FALSE(isTicked(chapter));
        title->click(chapter.title);
        ASSERT_NO_FATAL_FAILURE(readChapter(chapter));
        EXPECT_TRUE(isTicked(chapter));
    }
    title->click("HowTo");
    ASSERT_NO_FATAL_FAILURE(readChapter(course.chapters.back()));

    const ModalScript leaving = answer("YESNO", "YES");
    title->click("Exit");
    EXPECT_TRUE(title->finished());
}

INSTANTIATE_TEST_SUITE_P(Sample, WholeCourse, testing::Values("M", "C"),
                         [](const auto& variant) { return variant.param == "M" ? "Standard" : "Detailed"; });

TEST_F(SampleJourney, AQuizMarksEachAnswerAndNamesTheRightOne)
{
    const QuizFile quiz(readTextFile(sampleTitleFolder() + "/1a/chapter.quiz"));
    startAs("Ann");
    // A wrong choice takes the colour of the sentence that says so.
    const Color wrongRed = ParseColor(title->player()
                                          .engine()
                                          .layoutSection("quizquestion")
                                          .selectSingleNode("smoothtext[@id='WrongText']")
                                          .requiredAttribute("color"));
    PictureBox& stage = title->box(host::stageBox);
    title->clickDropButton(filesChapter);
    title->clickTopic("1A", "Quiz");

    for (int number = 1; number <= UIQuizV2::questionCount; ++number) {
        const QuizFile::Question& question = *quiz.find(number);
        const char right = *question.correctLetter;
        key('N');
        key('N');
        ASSERT_EQ(title->global("QuestionText"), question.text) << "an open question was skipped";

        const bool knowsIt = number % 2 == 1;
        const char wrong = right == 'A' ? 'B' : 'A';
        const char chosen = knowsIt ? right : wrong;
        const Point onChosen{53, 220 + 56 * (chosen - 'A')};
        const Color active = colorAt(stage, onChosen);
        key(chosen);
        EXPECT_EQ(colorAt(stage, onChosen), knowsIt ? active : wrongRed) << "the look of choice " << chosen;
        title->click(std::string("Answer") + right);
        EXPECT_EQ(title->global("Score" + std::to_string(number)), knowsIt ? "0" : "1");
        if (!knowsIt) {
            EXPECT_EQ(title->global("WrongText"), std::string("The correct answer is ") + right + ".");
        }
    }

    key('N');
    EXPECT_EQ(title->global("a5"), *quiz.find(5)->correctAnswer);
    title->click("Review");
    EXPECT_EQ(title->screen(), "chaptersummary");
}

TEST_F(SampleJourney, SpaceAndEnterTurnLessonPagesButSkipNoTask)
{
    startAs("Ann");
    openTopic(filesChapter, "Names and extensions");
    EXPECT_EQ(where(), "1A:5");
    key(keys::space);
    EXPECT_EQ(where(), "1A:6");
    key(keys::space);
    key(keys::enter);
    EXPECT_EQ(where(), "1A:6") << "the task can be skipped";

    key('2');
    key(keys::enter);
    EXPECT_EQ(where(), "1A:8");
}

TEST_F(SampleJourney, ATaskGivesAHintAndExplainsAWrongChoice)
{
    startAs("Ann");
    openTopic(filesChapter, "Names and extensions");
    key(keys::right);

    title->click("Hint");
    EXPECT_TRUE(title->box(host::popupTextBox).Visible());
    {
        const ModalScript reading = answer("TA", "OK");
        title->click("Harbour.mp3");
    }
    EXPECT_EQ(where(), "1A:6");

    key('2');
    EXPECT_EQ(where(), "1A:7");
    EXPECT_FALSE(title->box(host::popupTextBox).Visible());
}

} // namespace
} // namespace nelvox::test
