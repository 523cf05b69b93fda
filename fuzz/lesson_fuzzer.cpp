#include "title_fuzzing.h"

void nelvox::fuzz::tryInput(std::string_view input, const Folders& folders)
{
    folders.title.write("1a/lessonC.QTX", input);
    folders.title.write("1a/lessonM.QTX", input);
    play(folders, {"[GotoLesson]1A,2", "[AddMedia]name,1a\\inline-name.png,20,104",
                   "[SetTeachbox]432,84,0,0,<PAGE>,<TASK>", "[SetPopupText]64,482,284,0,<TASK>",
                   "[ShowPopupText]TRUE", "[ToggleAudio]"});
}
