// A player for tests to kill:  busy-learner TITLE_FOLDER DATA_FOLDER USER PAGE...
// It says "ready" and waits for a line. Then it opens and bookmarks each page of the first chapter, and
// prints the page's number once both are saved.

#include "player/player.h"

#include "nelvox/platform/forms/application.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace nelvox;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Application application("busy-learner");
    player::Player player(player::Title::load(arguments.at(0)),
                          {.user = arguments.at(2), .dataFolder = arguments.at(1)});

    std::cout << "ready" << std::endl;
    std::cin.get();
    for (auto page = arguments.begin() + 3; page != arguments.end(); ++page) {
        player.run("[GotoLesson]1A," + *page);
        player.display().addBMark("");
        std::cout << *page << std::endl;
    }
    // The leak check at exit would take longer than all the rest.
    std::_Exit(0);
}
