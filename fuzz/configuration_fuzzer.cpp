#include "title_fuzzing.h"

void nelvox::fuzz::tryInput(std::string_view input, const Folders& folders)
{
    folders.title.write("orvane.cfg", input);
    play(folders, {"[MainMenu]", "[GotoLesson]1A", "[Next]", "[Bookmarks]", "[ShowOptionMenu]"});
}
