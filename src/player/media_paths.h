#pragma once

#include <string>
#include <string_view>

namespace nelvox::player {

/// The full path of a title's file. A path that this has returned resolves to itself. The letter case stays
/// as written, because the engine derives one lesson text's name from the other's.
/// Raises `PathNotFound` for a path that leaves `titleFolder`, also by way of a link.
[[nodiscard]] std::string resolveInTitle(const std::string& titleFolder, std::string_view path);

} // namespace nelvox::player
