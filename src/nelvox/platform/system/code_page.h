#pragma once

#include <string>
#include <string_view>

namespace nelvox {

/// Windows-1252 to UTF-8. Every byte survives the round trip.
[[nodiscard]] std::string fromAnsi(std::string_view bytes);
/// UTF-8 to Windows-1252; a character that it lacks becomes "?".
[[nodiscard]] std::string toAnsi(std::string_view text);
[[nodiscard]] bool isAnsiCharacter(char32_t character);

} // namespace nelvox
