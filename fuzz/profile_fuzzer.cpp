#include "title_fuzzing.h"

#include "nelvox/platform/system/files.h"

/// The sections of the three files do not clash, so one input serves as all of them.
void nelvox::fuzz::tryInput(std::string_view input, const Folders& folders)
{
    const std::string learner = "learners/" + fileNameFor("Ann");
    folders.data.write("files.ini", input);
    folders.data.write(learner + "/progress", input);
    folders.data.write(learner + "/" + fileNameFor("Files and Folders") + ".ini", input);
    play(folders, {"[MainMenu]", "[GotoLesson]1A,5", "[Bookmarks]", "[goto]"});
}
