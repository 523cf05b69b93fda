#pragma once

#include "nelvox/platform/system/desktop.h"

#include <string_view>

namespace nelvox {

/// Opens a file or link with its associated program. One that cannot be opened is passed over.
inline void ShellOpen(std::string_view target, ShellWait wait)
{
    shellExecute(target, wait);
}

inline void ShellOpenNoWait(std::string_view target)
{
    ShellOpen(target, ShellWait::No);
}

} // namespace nelvox
