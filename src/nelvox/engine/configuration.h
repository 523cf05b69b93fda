#pragma once

#include "nelvox/core/host_services.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The title's configuration file, `orvane.cfg`.
namespace nelvox {

using ConfigEntries = std::vector<std::pair<std::string, std::string>>;

/// The "name=value" lines of the first section, exactly as they stand. A line with a second "=" is no
/// entry.
[[nodiscard]] ConfigEntries parseConfiguration(std::string_view text);

/// The configuration file of a title: the one in its folder or, if there is none, the one above it.
[[nodiscard]] std::string configurationFile(std::string_view titleFolder);

/// Reads the file in the component's folder, or else the one above it, into the globals that were never set,
/// and derives "AppName" and "FullAppName". Raises an error if there is no such file.
void loadConfiguration(HostDisplayManager& display);
/// The same, for the text of the file.
void applyConfiguration(HostDisplayManager& display, std::string_view text);

} // namespace nelvox
