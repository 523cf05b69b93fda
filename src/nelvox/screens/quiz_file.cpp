#include "nelvox/screens/quiz_file.h"

#include "nelvox/platform/automation/text.h"

#include <utility>

namespace nelvox {
namespace {

constexpr char questionMark = '?';
constexpr char correctMark = '*';
constexpr char remarkMark = '!';
constexpr std::size_t maxAnswers = 'Z' - 'A' + 1;

void addAnswer(QuizFile::Question& question, std::string_view line)
{
    const bool correct = line.starts_with(correctMark);
    if (correct) {
        line.remove_prefix(1);
        question.correctAnswer = line;
        ++question.correctMarks;
    }
    if (question.answers.size() == maxAnswers)
        return;
    if (correct)
        question.correctLetter = static_cast<char>('A' + question.answers.size());
    question.answers.emplace_back(line);
}

} // namespace

QuizFile::QuizFile(std::string_view text)
{
    const auto lines = splitLines(text);
    hasLines_ = lines.size() > 1;
    for (const std::string& line : lines) {
        if (line.starts_with(questionMark))
            questions_.push_back({.text = line.substr(1)});
        else if (!line.empty() && !line.starts_with(remarkMark))
            addAnswer(questions_.empty() ? preamble_ : questions_.back(), line);
    }
}

const QuizFile::Question* QuizFile::find(int number) const
{
    if (number < 1 || std::cmp_greater(number, questions_.size()))
        return nullptr;
    const Question& question = questions_[number - 1];
    // A question with nothing to choose from would hold the learner on it.
    return question.answers.empty() ? nullptr : &question;
}

int QuizFile::askable(int most) const
{
    int count = 0;
    while (count < most && find(count + 1))
        ++count;
    return count;
}

} // namespace nelvox
