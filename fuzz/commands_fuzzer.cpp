#include "title_fuzzing.h"

#include "nelvox/platform/system/code_page.h"

/// One command a line.
void nelvox::fuzz::tryInput(std::string_view input, const Folders& folders)
{
    constexpr std::size_t maxCommands = 16;
    Commands commands = split(fromAnsi(input), "\n");
    commands.resize(std::min(commands.size(), maxCommands));
    play(folders, commands);
}
