#include "nelvox/platform/system/settings.h"

#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/machine.h"
#include "nelvox/platform/system/profile_file.h"

#include <utility>

namespace nelvox {

namespace {

std::string chosenFolder;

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
    return loadProfile(settingsFile(application)).read(section, key).value_or(std::string(fallback));
}

void SaveSetting(std::string_view application, std::string_view section, std::string_view key,
                 std::string_view value)
{
    createFolders(settingsFolder());
    updateProfile(settingsFile(application), [&](Profile& profile) { profile.write(section, key, value); });
}

void setSettingsFolder(std::string folder)
{
    chosenFolder = std::move(folder);
}

} // namespace nelvox
