#pragma once

#include "nelvox/platform/automation/error.h"

#include <optional>

namespace nelvox::test {

/// The code with which `step` fails, or nothing if it succeeds.
template <typename Step>
std::optional<ErrorCode> failureOf(Step&& step)
{
    try {
        static_cast<void>(step());
        return std::nullopt;
    } catch (const Error& error) {
        return static_cast<ErrorCode>(error.number());
    }
}

} // namespace nelvox::test
