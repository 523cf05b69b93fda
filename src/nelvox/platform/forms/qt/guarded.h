#pragma once

#include "nelvox/platform/automation/event.h"

#include <exception>

namespace nelvox {

/// Runs a step that the toolkit has called for. The toolkit's loop cannot carry a failure.
template <typename Step>
void guarded(Step&& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        reportUnhandledError(error);
    }
}

} // namespace nelvox
