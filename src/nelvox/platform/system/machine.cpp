#include "nelvox/platform/system/machine.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace nelvox {

namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The variable's value or, without one, that field of the user's account.
std::string userDetail(const char* variable, char* passwd::*field)
{
    if (std::string value = environmentValue(variable); !value.empty())
        return value;
    const passwd* account = getpwuid(getuid());
    return account ? account->*field : "";
}

/// By the XDG rules, under which a relative path does not count.
std::string userFolder(const char* variable, const char* belowHome)
{
    const std::string folder = environmentValue(variable);
    return folder.starts_with('/') ? folder : userDetail("HOME", &passwd::pw_dir) + belowHome;
}

} // namespace

std::optional<VersionRecord> systemVersion()
{
    utsname system{};
    VersionRecord version;
    if (uname(&system) != 0 ||
        std::sscanf(system.release, "%d.%d", &version.majorVersion, &version.minorVersion) < 1)
        return std::nullopt;
    return version;
}

std::string systemErrorText(int code)
{
    const char* text = strerrordesc_np(code);
    return text ? text : "";
}

int lastSystemError()
{
    return errno;
}

std::uint64_t currentThreadId()
{
    return gettid();
}

std::string localTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    return {text.data(), std::strftime(text.data(), text.size(), "%Y%m%d %H%M%S", &local)};
}

std::string loginName()
{
    return userDetail("USER", &passwd::pw_name);
}

std::string userDataFolder()
{
    return userFolder("XDG_DATA_HOME", "/.local/share");
}

std::string userConfigFolder()
{
    return userFolder("XDG_CONFIG_HOME", "/.config");
}

std::string programFolder()
{
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
}

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

} // namespace nelvox
