#pragma once

#include "nelvox/platform/system/machine.h"

#include <optional>
#include <string_view>

namespace nelvox {

/// "Failed" without a record or for a platform of another family; empty for a version that has no name.
[[nodiscard]] std::string_view systemName(const std::optional<VersionRecord>& version);

} // namespace nelvox
