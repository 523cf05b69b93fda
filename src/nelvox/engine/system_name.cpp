#include "nelvox/engine/system_name.h"

namespace nelvox {

namespace {

constexpr int windows95Family = 1;
constexpr int windowsNtFamily = 2;

std::string_view windows95Name(int minorVersion)
{
    switch (minorVersion) {
    case 0: return "Windows 95";
    case 10: return "Windows 98";
    default: return "";
    }
}

std::string_view windowsNtName(int majorVersion)
{
    switch (majorVersion) {
    case 3: return "Windows NT 3.51";
    case 4: return "Windows NT 4.0";
    case 5: return "Windows 2000";
    default: return "";
    }
}

} // namespace

std::string_view systemName(const std::optional<VersionRecord>& version)
{
    if (version && version->platformId == windows95Family)
        return windows95Name(version->minorVersion);
    if (version && version->platformId == windowsNtFamily)
        return windowsNtName(version->majorVersion);
    return "Failed";
}

} // namespace nelvox
