#include "in_process.h"

#include "nelvox/platform/system/code_page.h"
#include "nelvox/screens/quiz_file.h"

#include <algorithm>
#include <utility>
#include <vector>

// An input is a quiz file, read as the quiz reads it. Its questions must be those that the quiz screen asks
// when it goes through the lines one by one, and the same quiz must read alike, question for question,
// with either line end and with a byte-order mark. Of questions one to five, the quiz must ask each whole
// that has answers, and none that has none. They are then shown as the quiz shows them, and listed as its
// summary lists them all.

namespace nelvox::fuzz {
namespace {

constexpr int shownQuestions = 5;
constexpr std::size_t letters = 'Z' - 'A' + 1;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// Lines end at LF, with the CR before it if there is one. A lone CR is text.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (end != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

/// The questions as the quiz screen asks them: from each question line, the lines up to the next one are its
/// answers, less remarks and empty lines; "*" marks the correct one, and the last mark counts.
struct Asked {
    explicit Asked(const std::vector<std::string_view>& lines)
    {
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const std::string_view line = lines[index];
            if (line.starts_with('?')) {
                questions.push_back({.text = std::string(line.substr(1))});
                continue;
            }
            if (line.empty() || line.starts_with('!'))
                continue;
            QuizFile::Question& question = questions.empty() ? beforeFirst : questions.back();
            const bool correct = line.starts_with('*');
            const std::string_view answer = correct ? line.substr(1) : line;
            if (correct) {
                question.correctAnswer = answer;
                ++question.correctMarks;
            }
            if (question.answers.size() < letters) {
                if (correct)
                    question.correctLetter = static_cast<char>('A' + question.answers.size());
                question.answers.emplace_back(answer);
            }
        }
    }

    QuizFile::Question beforeFirst;
    std::vector<QuizFile::Question> questions;
};

bool same(const QuizFile& one, const QuizFile& other)
{
    return one.hasLines() == other.hasLines() && one.strayAnswer() == other.strayAnswer() &&
           one.questions() == other.questions();
}

void checkAsked(const QuizFile& quiz, const std::vector<std::string_view>& lines, std::string_view file)
{
    const Asked asked(lines);
    if (quiz.hasLines() != (lines.size() > 1) || quiz.strayAnswer() != asked.beforeFirst.correctAnswer ||
        quiz.questions() != asked.questions)
        fail("A quiz that reads otherwise than the quiz screen asks it", file);

    int askable = 0;
    for (int number = 1; number <= shownQuestions; ++number) {
        // A question with nothing to choose from is not asked, wherever it stands.
        const bool asks = std::cmp_less_equal(number, asked.questions.size()) &&
                          !asked.questions[number - 1].answers.empty();
        const QuizFile::Question* found = quiz.find(number);
        if ((found != nullptr) != asks)
            fail("A question that the quiz asks, or one that it cannot", file);
        if (found && *found != asked.questions[number - 1])
            fail("A question that the quiz asks otherwise than the file gives it", file);
        if (asks && askable == number - 1)
            ++askable;
    }
    if (quiz.askable(shownQuestions) != askable)
        fail("A count of the questions that the quiz can ask that is wrong", file);
}

std::string joined(const std::vector<std::string_view>& lines, std::string_view lineEnd)
{
    std::string text(lines.front());
    for (std::size_t index = 1; index < lines.size(); ++index)
        text.append(lineEnd).append(lines[index]);
    return text;
}

/// The file written again, with each line end and with a byte-order mark, must hold the same quiz. A line
/// that ends in a lone CR cannot be written with bare LF line ends.
void checkRewritten(const QuizFile& quiz, const std::vector<std::string_view>& lines, std::string_view file)
{
    std::vector<std::string> rewritten = {std::string(byteOrderMark) + joined(lines, "\r\n")};
    if (!std::ranges::any_of(lines, [](std::string_view line) { return line.ends_with('\r'); })) {
        rewritten.push_back(std::string(byteOrderMark) + joined(lines, "\n"));
        // Without a mark, unless the text starts with what would be taken for one.
        if (!rewritten.back().substr(byteOrderMark.size()).starts_with(byteOrderMark))
            rewritten.push_back(rewritten.back().substr(byteOrderMark.size()));
    }
    for (const std::string& bytes : rewritten) {
        if (!same(QuizFile(fromTextFile(bytes)), quiz))
            fail("A quiz that reads otherwise once written with other line ends or a byte-order mark", file);
    }
}

void show(const QuizFile::Question& question, int number, Globals& globals)
{
    globals.set("QuestionText", question.text);
    globals.set("QuestionNumDisplay", std::to_string(number) + " of 5");
    for (std::size_t index = 0; index < question.answers.size(); ++index)
        globals.set("AnswerText" + std::string(1, static_cast<char>('A' + index)), question.answers[index]);
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string file = fromTextFile(asText(data, size));
    const QuizFile quiz(file);
    const std::vector<std::string_view> lines = linesOf(file);
    checkAsked(quiz, lines, file);
    checkRewritten(quiz, lines, file);

    Globals globals;
    for (int number = 1; number <= shownQuestions; ++number) {
        if (const QuizFile::Question* question = quiz.find(number))
            show(*question, number, globals);
    }

    if (const auto& answer = quiz.strayAnswer())
        globals.set("a0", *answer);
    int number = 0;
    for (const QuizFile::Question& question : quiz.questions()) {
        const std::string suffix = std::to_string(++number);
        globals.set("q" + suffix, question.text);
        globals.set("a" + suffix, question.correctAnswer.value_or(""));
    }
    return 0;
}
