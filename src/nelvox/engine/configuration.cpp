#include "nelvox/engine/configuration.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/files.h"

namespace nelvox {

namespace {

constexpr std::string_view fileName = "orvane.cfg";

void deriveApplicationNames(HostDisplayManager& display)
{
    if (const Variant shortName = display.GetGlobal(globals::shortName); !shortName.isEmpty()) {
        display.SetGlobal(globals::appName, shortName);
        return;
    }
    const Variant series = display.GetGlobal(globals::seriesName);
    if (series.isEmpty())
        return;

    const Variant fullName = display.GetGlobal(globals::appName);
    display.SetGlobal(globals::fullAppName, fullName);
    display.SetGlobal(globals::appName,
                      trimBlanks(dropCharacters(fullName.toText(), characterCount(series.toText()))));
}

} // namespace

std::string configurationFile(std::string_view titleFolder)
{
    const std::string beside = JoinPath(titleFolder, fileName);
    return fileExists(beside) ? beside : JoinPath(titleFolder, "..", fileName);
}

ConfigEntries parseConfiguration(std::string_view text)
{
    ConfigEntries entries;
    bool inSection = false;
    for (const std::string& line : splitLines(text)) {
        if (line.starts_with('[')) {
            if (std::exchange(inSection, true))
                break;
        } else if (const auto parts = split(line, "="); inSection && parts.size() == 2) {
            entries.emplace_back(parts[0], parts[1]);
        }
    }
    return entries;
}

void loadConfiguration(HostDisplayManager& display)
{
    applyConfiguration(display, readTextFile(configurationFile(componentFolder())));
}

void applyConfiguration(HostDisplayManager& display, std::string_view text)
{
    for (const auto& [name, value] : parseConfiguration(text)) {
        if (display.GetGlobal(name).isEmpty())
            display.SetGlobal(name, value);
    }
    deriveApplicationNames(display);
}

} // namespace nelvox
