#include "nelvox/platform/system/settings.h"

#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/machine.h"
#include "nelvox/platform/system/profile_file.h"

#include <utility>

namespace nelvox {

namespace {

std::string chosenFolder;
std::shared_ptr<UnsavedChanges> chosenChanges;

std::string settingsFolder()
{
    return chosenFolder.empty() ? userConfigFolder() + "/nelvox" : chosenFolder;
}

std::string settingsFile(std::string_view application)
{
    return settingsFolder() + '/' + fileNameFor(application) + ".ini";
}

} // namespace

std::string GetSetting(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view fallback)
{
    const std::string file = settingsFile(application);
    const Profile profile = chosenChanges ? chosenChanges->load(file) : loadProfile(file);
    return profile.read(section, key).value_or(std::string(fallback));
}

void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value)
{
    const std::string file = settingsFile(application);
    if (!chosenChanges) {
        createFolders(settingsFolder());
        updateProfile(file, [&](Profile& profile) { profile.write(section, key, value); });
        return;
    }
    // Where the folder cannot be made, the file's own failure says why, and the change is kept.
    skipOnError([] { createFolders(settingsFolder()); });
    chosenChanges->store(file,
                         [section = std::string(section), key = std::string(key), value = std::string(value)](
                             Profile& profile) { profile.write(section, key, value); });
}

void setSettingsFolder(std::string folder, std::shared_ptr<UnsavedChanges> changes)
{
    chosenFolder = std::move(folder);
    chosenChanges = std::move(changes);
}

} // namespace nelvox
