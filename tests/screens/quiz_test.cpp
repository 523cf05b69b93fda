#include "nelvox/screens/quiz.h"
#include "support/input.h"
#include "support/test_host.h"

namespace nelvox::test {
namespace {

using Texts = std::vector<std::string>;

TEST(QuizFile, FirstCharacterOfALineSaysWhatItIs)
{
    const QuizFile file("*stray\r\n?One\r\n*a\r\n! remark\r\n\r\n *b\rstill b\r\n*c\r\n?Two\r\nd\r\n?Three");
    ASSERT_EQ(file.questions().size(), 3U);
    EXPECT_EQ(file.strayAnswer(), "stray");

    const QuizFile::Question& first = *file.find(1);
    EXPECT_EQ(first.text, "One");
    EXPECT_EQ(first.answers, (Texts{"a", " *b\rstill b", "c"}));
    EXPECT_EQ(first.correctLetter, 'C');
    EXPECT_EQ(first.correctAnswer, "c");
    EXPECT_EQ(first.correctMarks, 2);
    EXPECT_EQ(file.find(2)->correctLetter, std::nullopt);
    EXPECT_EQ(file.find(2)->correctMarks, 0);
    for (const int missing : {0, 3, 4})
        EXPECT_EQ(file.find(missing), nullptr) << missing;
}

TEST(QuizFile, LinesMayEndWithLfAlone)
{
    const QuizFile file("?One\na\n*b\n! remark\n\n?Two\r\n*c\n");
    ASSERT_EQ(file.questions().size(), 2U);
    EXPECT_EQ(file.find(1)->answers, (Texts{"a", "b"}));
    EXPECT_EQ(file.find(1)->correctLetter, 'B');
    EXPECT_EQ(file.find(2)->correctAnswer, "c");
}

constexpr std::string_view sixQuestions = "?Caf\xE9\r\none\r\n*two\r\nthree\r\nfour\r\n"
                                          "?Second\r\n*yes\r\nno\r\n"
                                          "?Third\r\nunmarked\r\nunmarked too\r\n"
                                          "?Fourth\r\n*4\r\n?Fifth\r\n*5\r\n?Sixth\r\n*6\r\n";

enum class AnswerLook { Plain, MarksAWrongChoice };

/// The cells of a toggle whose second look lies below the first.
std::string toggleCells(std::string_view picture)
{
    std::string xml = R"(src=")" + std::string(picture) + R"(" type="toggle" togglevalue="AnsweredWrong">)";
    for (const int look : {0, 1}) {
        xml += look == 0 ? "<off>" : "<on>";
        int row = 4 * look;
        for (const char* state : {"normal", "over", "down", "disabled"})
            xml += R"(<cell id=")" + std::string(state) + R"(" clip="0,)" + std::to_string(20 * row++) +
                   R"(,40,20"/>)";
        xml += look == 0 ? "</off>" : "</on>";
    }
    return xml + "</button>";
}

/// Answer A's button is at (0, 0) and its text at (50, 0); each next answer is 30 pixels lower.
std::string answerWidgets(AnswerLook look)
{
    std::string xml;
    for (const char slot : {'A', 'B', 'C', 'D'}) {
        const std::string letter(1, slot);
        const std::string y = std::to_string(30 * (slot - 'A'));
        xml += R"(<button id="Answer)" + letter + R"(" x="0" y=")" + y + R"(" command="[Answer])" + letter +
               R"(" shortcut=")" + letter + R"(" )" +
               (look == AnswerLook::Plain ? R"(src="b.bmp"/>)" : toggleCells("t.bmp")) +
               R"(<smoothtext id="AnswerText)" + letter + R"(" value="AnswerText)" + letter +
               R"(" size="12" location="50,)" + y + R"(,300,20"/>)";
    }
    return xml;
}

/// Each question's text, right answer and score, a line each from the top of the stage.
std::string summaryWidgets()
{
    std::string xml;
    int y = 0;
    for (const char number : {'1', '2', '3', '4', '5'}) {
        for (const char* global : {"q", "a", "Score"}) {
            xml += R"(<smoothtext id=")" + std::string(global) + number + R"(" value=")" + global + number +
                   R"(" size="10" location="0,)" + std::to_string(y) + R"(,400,16"/>)";
            y += 16;
        }
    }
    return xml;
}

class Quiz : public HostedTest {
protected:
    static constexpr Color instruction = rgb(1, 2, 3);
    static constexpr Color right = rgb(0, 99, 0);
    static constexpr Color wrong = rgb(99, 0, 0);
    static constexpr Point next{10, 510};
    /// The second look of a toggle answer button.
    static constexpr Color marked = colors::magenta;
    static constexpr Color markedUnderPointer = rgb(0, 255, 255);

    explicit Quiz(AnswerLook look = AnswerLook::Plain)
    {
        writeCells("b.bmp", {40, 20}, {red, green, blue, grey}, Strip::Down);
        writeCells("t.bmp", {40, 20}, {red, green, blue, grey, marked, markedUnderPointer, blue, grey},
                   Strip::Down);
        writePicture("white.bmp", stageSize, colors::white);
        writePicture("yellow.bmp", stageSize, yellow);
        start(R"(
            <quizintro bkg="yellow.bmp">
              <button id="Next" src="b.bmp" x="0" y="500" command="[QuizNext]"/>
              <hotkey key="M" command="[QuizToMenu]"/>
              <hotkey key="\112" command="[Help]"/>
            </quizintro>
            <quizquestion bkg="white.bmp">)" +
              answerWidgets(look) + R"(
              <smoothtext id="InstructionText" location="0,200,400,40" size="30" color="1,2,3">Choose</smoothtext>
              <smoothtext id="CorrectText" location="0,200,400,40" size="30" color="0,99,0" visible="0">Yes</smoothtext>
              <smoothtext id="WrongText" location="0,200,400,40" size="30" color="99,0,0" visible="0" value="WrongText"/>
              <smoothtext id="ContinueText" location="0,300,400,40" visible="0">Go on</smoothtext>
              <button id="Next" src="b.bmp" x="0" y="500" command="[QuizNext]" state="false"/>
            </quizquestion>
            <quizsummary bkg="yellow.bmp">)" +
              summaryWidgets() + R"(</quizsummary>)");
        // Splitting a verb from its arguments is the host's part.
        display.onProxy = [this](const std::string& command) {
            if (command.starts_with("[Answer]"))
                run("QuizAnswer", command.substr(command.size() - 1));
        };
    }

    void begin(std::string_view file = sixQuestions)
    {
        writeFile("a.quiz", file);
        run("simplequiz", "a.quiz");
        display.Draw();
        click(stage, next);
    }

    bool shows(Color color) { return !boundsOf(stage, color).empty(); }
    std::shared_ptr<UIQuizV2> quiz() { return display.zorderlist().findAs<UIQuizV2>("UIQuizV2"); }
};

TEST_F(Quiz, RunsFromTheIntroThroughFiveQuestionsToTheSummary)
{
    set("a3", "of an earlier quiz");
    begin();
    EXPECT_EQ(globalText("QuestionText"), "Café");
    int number = 0;
    for (const char letter : {'B', 'B', 'A', 'A', 'A'}) {
        click(stage, next);
        run("QuizNext");
        EXPECT_EQ(globalText("QuestionNumDisplay"), std::to_string(++number) + " of 5");
        pressKey(stage, letter);
        click(stage, next);
    }

    EXPECT_EQ(colorAt(stage, next), yellow);
    EXPECT_EQ(stage.MousePointer(), Cursor::Default);
    const std::pair<const char*, const char*> expected[] = {
        {"Score1", "0"}, {"Score2", "1"}, {"Score3", "1"}, {"Score5", "0"}, {"q2", "Second"},
        {"a1", "two"},   {"a3", ""},      {"q6", "Sixth"}, {"a6", "6"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(globalText(name), value) << name;
}

TEST_F(Quiz, ReadsAQuizInUtf8AsUtf8)
{
    begin("?Caf\xC3\xA9 cr\xC3\xA8me\r\n*\xC3\xA0 5 \xC2\xB0"
          "C\r\n\xE2\x80\x9Cnon\xE2\x80\x9D \xE2\x80\x93 20 \xE2\x82\xAC\r\n");
    EXPECT_EQ(globalText("QuestionText"), "Café crème");
    EXPECT_EQ(globalText("AnswerTextA"), "à 5 °C");
    EXPECT_EQ(globalText("AnswerTextB"), "“non” – 20 €");
}

TEST_F(Quiz, WrongAnswerNamesTheCorrectLetterAndEnablesNext)
{
    begin();
    EXPECT_TRUE(shows(instruction));
    EXPECT_EQ(colorAt(stage, next), grey);

    click(stage, {10, 70});
    EXPECT_EQ(globalText("WrongText"), "The correct answer is B.");
    EXPECT_TRUE(shows(wrong));
    EXPECT_FALSE(shows(instruction));
    EXPECT_EQ(colorAt(stage, {10, 40}), grey);
    EXPECT_EQ(colorAt(stage, {10, 70}), green);
    EXPECT_EQ(colorAt(stage, next), red);
}

TEST_F(Quiz, QuestionWithoutAMarkedAnswerCountsNoLetterRightAndNamesNone)
{
    struct Case {
        const char* file;
        int question;
    };
    const Case cases[] = {
        {"?First\r\nunmarked\r\nunmarked too\r\n?Second\r\n*yes\r\n", 1},
        // The question before it has A for its right answer.
        {sixQuestions.data(), 3},
    };
    for (const auto& [file, question] : cases) {
        SCOPED_TRACE(question);
        begin(file);
        for (int earlier = 1; earlier < question; ++earlier) {
            pressKey(stage, 'A');
            click(stage, next);
        }
        for (const char letter : {'A', 'B'}) {
            pressKey(stage, letter);
            EXPECT_EQ(globalText("Score" + std::to_string(question)), "1") << letter;
            EXPECT_EQ(globalText("WrongText"), "This question has no correct answer.");
            EXPECT_TRUE(shows(wrong));
            EXPECT_FALSE(shows(right));
            run("QuizAnswer", std::string(1, letter));
        }
        run("QuizToMenu");
    }
}

TEST_F(Quiz, SmallLetterCountsAsItsCapitalAndReplacesEarlierFeedback)
{
    begin();
    run("QuizAnswer", "A");
    run("QuizAnswer", "b");
    EXPECT_EQ(globalText("Score1"), "0");
    EXPECT_TRUE(shows(right));
    EXPECT_FALSE(shows(wrong));
}

TEST_F(Quiz, AnswerTextAnswersWhileItsButtonIsEnabled)
{
    begin();
    const int ignoredBefore = display.ignoredClicks;
    click(stage, {55, 40});
    click(stage, {55, 70});
    EXPECT_EQ(display.proxied, Texts{"[Answer]B"});
    EXPECT_EQ(display.ignoredClicks, ignoredBefore + 1);
}

TEST_F(Quiz, EmptySlotsAreHiddenAndCannotBeChosen)
{
    begin();
    pressKey(stage, 'B');
    click(stage, next);
    EXPECT_EQ(globalText("AnswerTextA"), "yes");
    EXPECT_EQ(globalText("AnswerTextC"), "");
    EXPECT_EQ(boundsOf(stage, red), (Rect{0, 0, 40, 50}));

    pressKey(stage, 'D');
    EXPECT_TRUE(display.GetGlobal("Score2").isEmpty());
}

TEST_F(Quiz, FeedbackOutlastsARepaintAndAComposition)
{
    begin();
    pressKey(stage, 'B');
    stage.Cls();
    stage.Paint.raise();
    EXPECT_TRUE(shows(right));

    display.Draw();
    EXPECT_TRUE(shows(right));
    EXPECT_FALSE(shows(instruction));
    EXPECT_EQ(colorAt(stage, next), red);
}

TEST_F(Quiz, MissingFileIsReportedAsTheTitleNamesItAndTheIntroStaysUsable)
{
    run("simplequiz", R"(quizzes\a.quiz)");
    display.Draw();
    click(stage, next);
    EXPECT_EQ(display.reportedErrors, Texts{"Question 1 cannot be read from the quiz file quizzes/a.quiz"});
    EXPECT_EQ(stage.MousePointer(), Cursor::Default);

    writeFile("quizzes/a.quiz", sixQuestions);
    click(stage, next);
    EXPECT_EQ(globalText("QuestionNumDisplay"), "1 of 5");
}

TEST_F(Quiz, ShortQuizEndsWithTheSummaryOfWhatWasAskedWithoutAMessage)
{
    // Each asks two questions: the file ends, or the next question has no answers, wherever it stands.
    const char* const files[] = {
        "?One\r\n*a\r\n?Two\r\nb\r\n*c\r\n",
        "?One\r\n*a\r\n?Two\r\nb\r\n*c\r\n?Three",
        "?One\r\n*a\r\n?Two\r\nb\r\n*c\r\n?Three\r\n",
        "?One\r\n*a\r\n?Two\r\nb\r\n*c\r\n?Three\r\n! no answer yet\r\n\r\n?Four\r\n*d\r\n",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        for (const char* earlier : {"q3", "a3", "Score2", "Score3", "Score5"})
            set(earlier, "of an earlier quiz");
        begin(file);
        EXPECT_EQ(globalText("QuestionNumDisplay"), "1 of 2");
        for (const char letter : {'A', 'B'}) {
            pressKey(stage, letter);
            click(stage, next);
        }
        EXPECT_EQ(colorAt(stage, next), yellow);
        EXPECT_EQ(stage.MousePointer(), Cursor::Default);

        click(stage, next);
        EXPECT_EQ(display.reportedErrors, Texts{});
        const std::pair<const char*, const char*> expected[] = {
            {"Score1", "0"}, {"Score2", "0"}, {"a2", "c"},    {"q3", ""},
            {"a3", ""},      {"Score3", ""},  {"Score5", ""},
        };
        for (const auto& [name, value] : expected)
            EXPECT_EQ(globalText(name), value) << name;

        const std::weak_ptr left = quiz();
        pressKey(stage, keys::f1);
        pressKey(stage, 'M');
        EXPECT_EQ(display.proxied, (Texts{"[Answer]A", "[Answer]B", "[MainMenu]"}));
        EXPECT_TRUE(left.expired());
        display.proxied.clear();
    }
}

TEST_F(Quiz, RightAnswerWithoutAButtonIsNeverNamed)
{
    begin("?Five\r\na\r\nb\r\nc\r\nd\r\n*e\r\n?Next\r\n*yes\r\n");
    EXPECT_EQ(globalText("AnswerTextD"), "d");
    pressKey(stage, 'D');
    EXPECT_EQ(globalText("Score1"), "1");
    EXPECT_EQ(globalText("WrongText"), "This question has no correct answer.");
}

TEST_F(Quiz, SummaryOfARightAnswerWithoutAButtonIsThatOfAQuestionWithNone)
{
    const auto summaryOf = [this](std::string_view third) {
        begin("?One\r\n*a\r\nb\r\n?Two\r\na\r\n*b\r\n?Three\r\n" + std::string(third) +
              "?Four\r\n*a\r\n?Five\r\na\r\n*b\r\n");
        for (int question = 1; question <= UIQuizV2::questionCount; ++question) {
            pressKey(stage, 'A');
            click(stage, next);
        }
        std::vector<std::string> seen;
        for (const char* global : {"a3", "Score3"})
            seen.push_back(global + std::string("=") + globalText(global));
        const ConstPixelView pixels = stage.hdc().pixels();
        for (int y = 0; y < pixels.size.height; ++y)
            seen.emplace_back(reinterpret_cast<const char*>(pixels.row(y)),
                              pixels.size.width * bytesPerPixel);
        run("QuizToMenu");
        return seen;
    };

    const auto marksNone = summaryOf("a\r\nb\r\nc\r\nd\r\ne\r\n");
    ASSERT_EQ(marksNone.front(), "a3=");
    EXPECT_EQ(marksNone[1], "Score3=1");
    EXPECT_TRUE(summaryOf("a\r\nb\r\nc\r\nd\r\n*e\r\n") == marksNone);
    // A right answer that has a button is given.
    EXPECT_EQ(summaryOf("a\r\nb\r\nc\r\n*d\r\ne\r\n").front(), "a3=d");
}

class QuizWithToggles : public Quiz {
protected:
    QuizWithToggles() : Quiz(AnswerLook::MarksAWrongChoice) {}
};

TEST_F(QuizWithToggles, WrongChoiceTakesTheSecondLookUntilTheNextQuestion)
{
    begin();
    EXPECT_EQ(colorAt(stage, {10, 10}), red);
    pressKey(stage, 'A');
    EXPECT_EQ(colorAt(stage, {10, 10}), marked);
    EXPECT_EQ(colorAt(stage, {10, 40}), grey);

    run("QuizAnswer", "B");
    EXPECT_EQ(colorAt(stage, {10, 10}), grey);
    EXPECT_EQ(colorAt(stage, {10, 40}), red);

    click(stage, next);
    click(stage, {10, 40});
    EXPECT_EQ(colorAt(stage, {10, 40}), markedUnderPointer);
    click(stage, next);
    EXPECT_EQ(colorAt(stage, {10, 10}), red);
}

TEST_F(Quiz, ExitEmptiesTheDisplayListAndOtherVerbsAreRefused)
{
    begin();
    const auto running = quiz();
    EXPECT_TRUE(running->DoCommand("QUIZBACK", Nothing));
    EXPECT_FALSE(running->DoCommand("QuizFoo", Nothing));
    EXPECT_FALSE(running->DoCommand("QuizBack", 7));
    EXPECT_EQ(messages, (Texts{"Command 'QuizFoo' not handled by UIQuizV2",
                               "invalid params sent to UIQuizV2_DoCommand"}));

    EXPECT_TRUE(run("QuizToExit"));
    EXPECT_TRUE(display.zorderlist().empty());
    EXPECT_EQ(display.proxied, Texts{"[Exit]"});
}

TEST_F(Quiz, SecondQuizLeavesTheFirstAlone)
{
    begin();
    const auto first = quiz();
    engine->CreateObject<UIQuizV2>("quiz")->Cleanup();
    EXPECT_EQ(quiz(), first);
    EXPECT_EQ(registry.Item("QuizNext"), first);
}

TEST_F(Quiz, OwnPictureCacheLooksForTheIdBeforeThePath)
{
    const auto made = engine->CreateObject<UIQuizV2>("quiz");
    const auto byPath = made->LoadMedia("b.bmp");
    const auto byId = made->LoadMedia("white.bmp", "Sheet");
    EXPECT_EQ(byPath->size(), (Size{40, 80}));
    EXPECT_EQ(made->LoadMedia("b.bmp", "Other"), byPath);
    EXPECT_EQ(made->LoadMedia("b.bmp", "Sheet"), byId);
}

} // namespace
} // namespace nelvox::test
