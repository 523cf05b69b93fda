#include "title_fuzzing.h"

void nelvox::fuzz::tryInput(std::string_view input, const Folders& folders)
{
    folders.title.write("1a/chapter.quiz", input);
    Commands route{"[SimpleQuiz]1a\\chapter.quiz", "[QuizNext]"};
    for (const std::string letter : {"A", "B", "C", "D", "A"})
        route.insert(route.end(), {"[QuizAnswer]" + letter, "[QuizNext]"});
    route.emplace_back("[QuizBack]");
    play(folders, route);
}
