#include "in_process.h"

#include "nelvox/screens/quiz_file.h"

// An input is a quiz file. Its questions are read as the quiz shows them, one to five, and then as its
// summary lists them all.

namespace nelvox::fuzz {
namespace {

constexpr int shownQuestions = 5;

bool holdsLineEnd(std::string_view text)
{
    return text.find("\r\n") != std::string_view::npos;
}

void checkQuestion(const QuizFile::Question& question, std::string_view file)
{
    constexpr std::size_t letters = 'Z' - 'A' + 1;
    if (question.answers.size() > letters)
        fail("An answer without a letter", file);
    if (question.correctLetter &&
        (*question.correctLetter < 'A' ||
         static_cast<std::size_t>(*question.correctLetter - 'A') >= question.answers.size()))
        fail("A correct letter that no answer has", file);
    if (holdsLineEnd(question.text))
        fail("A question of two lines", file);
    for (const std::string& answer : question.answers) {
        if (holdsLineEnd(answer))
            fail("An answer of two lines", file);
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
    const std::string file = fromTitleFile(data, size);
    const QuizFile quiz(file);

    Globals globals;
    for (int number = 1; number <= shownQuestions; ++number) {
        if (const QuizFile::Question* question = quiz.find(number))
            show(*question, number, globals);
    }

    if (const auto& answer = quiz.strayAnswer())
        globals.set("a0", *answer);
    int number = 0;
    for (const QuizFile::Question& question : quiz.questions()) {
        checkQuestion(question, file);
        const std::string suffix = std::to_string(++number);
        globals.set("q" + suffix, question.text);
        globals.set("a" + suffix, question.correctAnswer.value_or(""));
    }
    return 0;
}
