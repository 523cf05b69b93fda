#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

/// The questions of a quiz. Lines end at CR LF or LF, and the first character says what a line is: "?" starts
/// a question, "*" is its correct answer, "!" is a remark, and any other line that is not empty is a wrong
/// answer.
class QuizFile {
public:
    struct Question {
        std::string text;
        /// Lettered from "A"; those that the alphabet has no letter for are left out.
        std::vector<std::string> answers;
        /// Of the last answer that is marked as correct.
        std::optional<char> correctLetter;
        std::optional<std::string> correctAnswer;
        /// How many answers are marked as correct. A sound question has one.
        int correctMarks = 0;

        friend bool operator==(const Question&, const Question&) = default;
    };

    QuizFile() = default;
    explicit QuizFile(std::string_view text);

    /// Whether the text had more than one line.
    [[nodiscard]] bool hasLines() const { return hasLines_; }
    [[nodiscard]] const std::vector<Question>& questions() const { return questions_; }
    /// Counted from 1; null if the file is too short to ask it, or the question has no answers.
    [[nodiscard]] const Question* find(int number) const;
    /// How many of the first `most` questions can be asked: all of them, unless the file ends or a question
    /// without answers comes first.
    [[nodiscard]] int askable(int most) const;
    /// The last correct answer above the first question.
    [[nodiscard]] const std::optional<std::string>& strayAnswer() const { return preamble_.correctAnswer; }

private:
    Question preamble_;
    std::vector<Question> questions_;
    bool hasLines_ = false;
};

} // namespace nelvox
