#pragma once

#include <memory>
#include <string>
#include <string_view>

// Small per-user values, kept by application name: one profile file for each name, whatever its letter
// case and whatever characters it holds.
namespace nelvox {

class UnsavedChanges;

[[nodiscard]] std::string GetSetting(std::string_view application, std::string_view section,
                                     std::string_view key, std::string_view fallback);
/// Raises an error if the value cannot be stored. Where the settings folder was given with the changes of
/// a learner, they then keep it.
void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value);

/// Keeps the settings in `folder`; an empty name restores the user's configuration folder. Changes go
/// through `changes` where it is given, which keeps them if they cannot be stored and tells of a settings
/// file that is set aside.
void setSettingsFolder(std::string folder, std::shared_ptr<UnsavedChanges> changes = nullptr);

} // namespace nelvox
