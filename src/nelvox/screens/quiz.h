#pragma once

#include "nelvox/core/engine_services.h"
#include "nelvox/core/widget.h"
#include "nelvox/screens/quiz_file.h"
#include "nelvox/screens/stage_screen.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

class UITextV2;

/// A multiple-choice quiz: an intro, five questions with feedback (fewer if the file holds fewer), and a
/// summary. The layout sections "quizintro", "quizquestion" and "quizsummary" show it through globals, and
/// drive it with its verbs.
class UIQuizV2 : public StageScreen {
public:
    static constexpr int questionCount = 5;
    /// The answers that a question layout has a button for.
    static constexpr std::string_view answerSlots = "ABCD";

    UIQuizV2();

    /// Also initializes the quiz, unless another one is on the stage.
    void RegisterCommands(CommandRegistry& registry) override;
    /// Puts the intro on the stage.
    void initialize();
    bool DoCommand(std::string_view cmd, const Variant& values) override;

    /// The media path of the quiz file, which is read for the first question. The quiz starts again.
    void setData(std::string_view partialPath);

    /// Through a cache of the quiz's own, keyed by `picID` if that is not empty.
    std::shared_ptr<cDIBSection> LoadMedia(std::string_view mPath, std::string_view picID = {});

private:
    enum class State { Intro, Question, Summary };

    void compose(Surface& surface) override;
    void onMouseUp(MouseEvent& event) override;

    void goOn();
    void leaveForMenu();
    void leaveForExit();
    /// False, after a report, when the file has no such question to ask.
    bool ShowQuestion(int number);
    void fillQuestion(const QuizFile::Question& question);
    void AnswerQuestion(const std::string& letter);
    void eraseAdvice();
    void showFeedback(std::string_view id);
    void ShowSummary();
    void recompose();
    [[nodiscard]] HostDisplayManager& display() const { return *libmgr().DisplayManager(); }

    std::string quizFile_;
    /// As the title names it, for messages: the learner has no use for where the title is kept.
    std::string shownQuizFile_;
    QuizFile quiz_;
    State quizState_ = State::Intro;
    int questionNumber_ = 0;
    /// None for a question that marks no answer as correct, or none that the learner can see.
    std::optional<char> correctLetter_;
    /// What the summary gives as each asked question's right answer: the one of `correctLetter_`, or an empty
    /// text, as for a question that marks none, where the learner had no button for it.
    std::vector<std::string> rightAnswers_;
    std::vector<WeakRef<UITextV2>> shownFeedback_;
    PictureCache mediaCache_;
};

/// A widget that only keeps its parent.
class UIQuizSummaryItem : public Widget {
public:
    void initialize(WidgetOwner& newParent, const XmlElement& /*meta*/) override { setParent(newParent); }
};

} // namespace nelvox
