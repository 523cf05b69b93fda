#include "nelvox/screens/quiz.h"

#include "nelvox/core/surfaces.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/layout_text.h"

#include <algorithm>
#include <utility>

namespace nelvox {
namespace {

constexpr std::string_view className = "UIQuizV2";
constexpr std::string_view nextButton = "Next";
constexpr std::string_view rightScore = "0";
constexpr std::string_view wrongScore = "1";
/// True once the question shown was answered wrongly, so that a toggle look of the answer buttons can show
/// it.
constexpr std::string_view answeredWrong = "AnsweredWrong";
constexpr std::string_view slots = UIQuizV2::answerSlots;

std::string answerButton(std::string_view letter)
{
    return "Answer" + std::string(letter);
}

/// The id of an answer's text, and the name of its global.
std::string answerText(std::string_view letter)
{
    return "AnswerText" + std::string(letter);
}

std::string letterAt(std::size_t index)
{
    return {static_cast<char>('A' + index)};
}

/// "AnswerTextB" belongs to "AnswerB".
std::string buttonOfText(std::string_view textId)
{
    std::string id = lowerCase(textId);
    ReplaceAll(id, "text", "");
    return id;
}

std::string wrongAnswerText(std::optional<char> correctLetter)
{
    if (!correctLetter)
        return "This question has no correct answer.";
    return "The correct answer is " + std::string(1, *correctLetter) + ".";
}

} // namespace

UIQuizV2::UIQuizV2()
    : StageScreen({.moves = MouseRules::Moves::ToAll, .failedRelease = MouseRules::FailedRelease::Taken},
                  KeyNaming::LettersOnly)
{
    setID(std::string(className));
}

void UIQuizV2::RegisterCommands(CommandRegistry& registry)
{
    registry.addFreeVerbs(
        *this, {"QuizNext", "QuizBack", "QuizToMenu", "QuizToExit", "QuizSummaryClick", "QuizAnswer"});
    skipOnError([this] { initialize(); });
}

void UIQuizV2::initialize()
{
    hookStage();
    quizState_ = State::Intro;
    joinDisplayList();
    loadSection("quizintro");
    if (createBackBuffer())
        display().setNeedcomp(true);
}

void UIQuizV2::setData(std::string_view partialPath)
{
    quizFile_ = libmgr().resolveMediaPath(partialPath);
    shownQuizFile_ = partialPath;
    std::ranges::replace(shownQuizFile_, '\\', '/');
    quizState_ = State::Intro;
}

bool UIQuizV2::DoCommand(std::string_view cmd, const Variant& values)
{
    const auto alive = keepAlive();
    const auto params = readParameters(className, values);
    if (!params)
        return false;

    const std::string verb = lowerCase(cmd);
    if (verb == "quiznext") {
        goOn();
    } else if (verb == "quizanswer") {
        AnswerQuestion(upperCase(params->Item(1).toText()));
    } else if (verb == "quiztomenu") {
        leaveForMenu();
    } else if (verb == "quiztoexit") {
        leaveForExit();
    } else if (verb != "quizback" && verb != "quizsummaryclick") {
        reportUnhandledCommand(className, cmd);
        return false;
    }
    return true;
}

void UIQuizV2::goOn()
{
    needcomp = true;
    if (quizState_ == State::Intro) {
        ShowQuestion(1);
        return;
    }
    if (quizState_ != State::Question || !zlist().Item(nextButton)->Enabled())
        return;
    // A file that is too short ends the quiz with what it asked, rather than holding the learner. The start
    // has told the author, so the learner is spared a message.
    if (questionNumber_ >= quiz_.askable(questionCount) || !ShowQuestion(questionNumber_ + 1))
        ShowSummary();
}

void UIQuizV2::leaveForMenu()
{
    releaseStage();
    display().RemoveAll(nullptr);
    libmgr().ExecuteCommand("[MainMenu]", Nothing);
    Cleanup();
}

void UIQuizV2::leaveForExit()
{
    skipOnError([this] { display().RemoveAll(nullptr); });
    skipOnError([this] { libmgr().ExecuteCommand("[Exit]", Nothing); });
}

bool UIQuizV2::ShowQuestion(int number)
{
    std::optional<Hourglass> busy(std::in_place, *libmgr().stage());
    if (!quiz_.hasLines())
        skipOnError([this] { quiz_ = QuizFile(readTextFile(quizFile_)); });

    const QuizFile::Question* question = quiz_.find(number);
    if (!question) {
        busy.reset();
        display().reporterror("Question " + std::to_string(number) + " cannot be read from the quiz file " +
                              shownQuizFile_);
        return false;
    }

    quizState_ = State::Question;
    questionNumber_ = number;
    shownFeedback_.clear();
    loadSection("quizquestion");
    fillQuestion(*question);
    recompose();
    return true;
}

void UIQuizV2::fillQuestion(const QuizFile::Question& question)
{
    display().SetGlobal("QuestionText", question.text);
    display().SetGlobal("QuestionNumDisplay", std::to_string(questionNumber_) + " of " +
                                                  std::to_string(quiz_.askable(questionCount)));
    display().SetGlobal(answeredWrong, false);
    correctLetter_ = question.correctLetter;
    if (correctLetter_ && !zlist().findAs<UIObject>(answerButton(std::string(1, *correctLetter_))))
        correctLetter_.reset();
    const auto asked = static_cast<std::size_t>(questionNumber_);
    rightAnswers_.resize(std::max(rightAnswers_.size(), asked));
    rightAnswers_[asked - 1] =
        correctLetter_ ? question.answers[static_cast<std::size_t>(*correctLetter_ - 'A')] : "";

    for (std::size_t index = 0; index < question.answers.size(); ++index) {
        const std::string letter = letterAt(index);
        display().SetGlobal(answerText(letter), question.answers[index]);
        if (const auto button = zlist().findAs<UIObject>(answerButton(letter)))
            button->setVisible(true);
        if (const auto text = zlist().findAs<UITextV2>(answerText(letter)))
            text->MouseEvents = true;
    }
    for (std::size_t index = question.answers.size(); index < slots.size(); ++index) {
        zlist().Item(answerButton(letterAt(index)))->setVisible(false);
        display().SetGlobal(answerText(letterAt(index)), "");
    }
}

void UIQuizV2::AnswerQuestion(const std::string& letter)
{
    const auto chosen = zlist().itemAs<UIButtonV2>(answerButton(letter));
    if (!chosen->Visible())
        return;

    const bool right = correctLetter_ && letter == std::string(1, *correctLetter_);
    display().SetGlobal(answeredWrong, !right);
    for (std::size_t index = 0; index < slots.size(); ++index)
        zlist().Item(answerButton(letterAt(index)))->setEnabled(letterAt(index) == letter);
    // It stays enabled, and so is not drawn again by the line above.
    chosen->Draw(Nothing);
    eraseAdvice();

    if (!right)
        display().SetGlobal("WrongText", wrongAnswerText(correctLetter_));
    showFeedback(right ? "CorrectText" : "WrongText");
    display().SetGlobal("Score" + std::to_string(questionNumber_), right ? rightScore : wrongScore);
    showFeedback("ContinueText");
    zlist().Item(nextButton)->setEnabled(true);
    refreshIfPersistent(stage());

    // The feedback is on the stage only. Neither a repaint nor a composition may bring the bare question
    // back.
    fillBackBuffer(stage());
    needcomp = true;
}

void UIQuizV2::eraseAdvice()
{
    const auto background = zlist().firstAs<cImage>();
    if (!background)
        throw Error(ErrorCode::ObjectRequired, "the background picture of quizquestion");

    if (const auto instruction = zlist().findAs<UITextV2>("InstructionText"))
        instruction->EraseArea(stage(), *background);
    // A question can be answered again.
    for (const auto& text : std::exchange(shownFeedback_, {}))
        text->EraseArea(stage(), *background);
}

void UIQuizV2::showFeedback(std::string_view id)
{
    const auto text = zlist().findAs<UITextV2>(id);
    if (!text)
        return;
    text->setVisible(true);
    text->Draw(stage());
    shownFeedback_.emplace_back(*text);
}

void UIQuizV2::ShowSummary()
{
    quizState_ = State::Summary;
    if (const auto& answer = quiz_.strayAnswer())
        display().SetGlobal("a0", *answer);

    int number = 0;
    for (const QuizFile::Question& question : quiz_.questions()) {
        const std::string suffix = std::to_string(++number);
        display().SetGlobal("q" + suffix, question.text);
        // An empty text, rather than the answer that an earlier quiz left in the global. An asked question
        // gives only an answer that the learner could choose.
        const bool asked = number <= questionNumber_ && std::cmp_less_equal(number, rightAnswers_.size());
        display().SetGlobal("a" + suffix, asked ? rightAnswers_[static_cast<std::size_t>(number - 1)]
                                                : question.correctAnswer.value_or(""));
    }
    // A quiz that ended early leaves no question of an earlier one in the places of those it did not ask.
    for (int unasked = questionNumber_ + 1; unasked <= questionCount; ++unasked) {
        for (const std::string_view name : {"q", "a", "Score"})
            display().SetGlobal(std::string(name) + std::to_string(unasked), "");
    }
    shownFeedback_.clear();
    loadSection("quizsummary");
    recompose();
}

void UIQuizV2::recompose()
{
    display().setNeedcomp(true);
    display().Draw();
}

void UIQuizV2::compose(Surface& surface)
{
    zlist().drawAll(surface);
}

void UIQuizV2::onMouseUp(MouseEvent& event)
{
    const auto text = std::dynamic_pointer_cast<UITextV2>(router().release(stage(), event));
    const auto button = text ? zlist().findAs<UIButtonV2>(buttonOfText(text->ID())) : nullptr;
    if (button && button->Enabled())
        button->runCommand();
}

std::shared_ptr<cDIBSection> UIQuizV2::LoadMedia(std::string_view mPath, std::string_view picID)
{
    const std::string_view key = picID.empty() ? mPath : picID;
    for (const std::string_view known : {key, mPath}) {
        if (const auto* picture = mediaCache_.find(known))
            return *picture;
    }

    auto picture = std::make_shared<cDIBSection>();
    skipOnError([&] { picture->CreateFromFile(libmgr().resolveMediaPath(mPath)); });
    mediaCache_.Add(picture, key);
    return picture;
}

} // namespace nelvox
