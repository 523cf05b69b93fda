#pragma once

#include <string>
#include <string_view>

namespace nelvox {

/// Windows-1252 to UTF-8. Every byte survives the round trip.
[[nodiscard]] std::string fromAnsi(std::string_view bytes);
/// UTF-8 to Windows-1252; a character that it lacks becomes "?".
[[nodiscard]] std::string toAnsi(std::string_view text);
[[nodiscard]] bool isAnsiCharacter(char32_t character);

/// What follows a UTF-8 byte-order mark at the start, or all of `bytes` when they have none.
[[nodiscard]] std::string_view withoutByteOrderMark(std::string_view bytes);
/// A title's text file as UTF-8. The file is taken as UTF-8 when it begins with a byte-order mark, or when
/// the whole of it is valid UTF-8 and holds at least one character beyond ASCII; any other file is
/// Windows-1252, so that files written for the code page read as they always have. The mark is dropped,
/// and a broken character of a marked file becomes U+FFFD.
[[nodiscard]] std::string fromTextFile(std::string_view bytes);

} // namespace nelvox
