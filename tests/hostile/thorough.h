#pragma once

#include <cstdlib>

namespace nelvox::test {

/// With NELVOX_THOROUGH set, these tests take minutes and leave no case out.
inline bool thorough()
{
    return std::getenv("NELVOX_THOROUGH") != nullptr;
}

} // namespace nelvox::test
