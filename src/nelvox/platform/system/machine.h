#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the machine says about itself and its user.
namespace nelvox {

struct VersionRecord {
    int platformId = 0; ///< 1 and 2 are the two Windows families; 0 is any other system.
    int majorVersion = 0;
    int minorVersion = 0;
};

/// Nothing if the system does not answer.
[[nodiscard]] std::optional<VersionRecord> systemVersion();

/// The system's text for an error code; empty for a code that has none.
[[nodiscard]] std::string systemErrorText(int code);
[[nodiscard]] int lastSystemError();

[[nodiscard]] std::uint64_t currentThreadId();
/// "yyyymmdd hhnnss".
[[nodiscard]] std::string localTimeStamp();

[[nodiscard]] std::string loginName();
/// Where the user's applications keep their data.
[[nodiscard]] std::string userDataFolder();
/// Where they keep their settings.
[[nodiscard]] std::string userConfigFolder();
/// The folder of the running program.
[[nodiscard]] std::string programFolder();
/// Whether what the program writes to standard error shows in a terminal.
[[nodiscard]] bool standardErrorIsTerminal();

} // namespace nelvox
