#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the library knows about itself.
namespace nelvox {

/// The component's file name without extension, and the default title of its message boxes.
inline constexpr std::string_view componentName = "NELVOXV2";

/// "major.minor.revision".
[[nodiscard]] std::string_view componentVersion();

/// Where the engine looks for its configuration: the library's own folder until the host sets another.
[[nodiscard]] std::string componentFolder();
void setComponentFolder(std::string folder);

/// Tells this loaded copy of the library from others in a trace.
[[nodiscard]] std::uintptr_t componentInstance();

} // namespace nelvox
