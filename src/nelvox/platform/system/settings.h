#pragma once

#include <string>
#include <string_view>

// Small per-user values, kept by application name: one profile file for each name, whatever its letter
// case and whatever characters it holds.
namespace nelvox {

[[nodiscard]] std::string GetSetting(std::string_view application, std::string_view section,
                                     std::string_view key, std::string_view fallback);
/// Raises an error if the value cannot be stored.
void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value);

/// Keeps the settings in `folder`; an empty name restores the user's configuration folder.
void setSettingsFolder(std::string folder);

} // namespace nelvox
