#include "title_fuzzing.h"

void nelvox::fuzz::tryInput(std::string_view input, const Folders& folders)
{
    folders.title.write("files.lvl", input);
    play(folders, {"[SetFilterLevel]1", "[ShowPopupMenu]FilterLevel,588,378", "[GotoLesson]1A,3", "[Next]",
                   "[Back]", "[goto]", "[GotoLesson]1C"});
}
