#include "player/desktop_start.h"

#include "nelvox/platform/system/machine.h"

#include <unistd.h>

#include <cstdlib>

namespace nelvox::player {

namespace {

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value != '\0';
}

} // namespace

bool startedFromDesktop()
{
    if (isatty(STDIN_FILENO) == 1 || standardErrorIsTerminal())
        return false;
    return isSet("XDG_CURRENT_DESKTOP") || isSet("DESKTOP_SESSION");
}

} // namespace nelvox::player
