#pragma once

#include "support/temp_folder.h"

namespace nelvox::test {

/// Keeps the process away from the user's display, settings and data. Make one first thing in `main`.
class Sandbox {
public:
    Sandbox();

private:
    TempFolder home_;
};

} // namespace nelvox::test
