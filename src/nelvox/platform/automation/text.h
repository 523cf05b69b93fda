#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Operations on UTF-8 text that count and compare characters, not bytes.
namespace nelvox {

inline constexpr std::string_view crlf = "\r\n";

[[nodiscard]] std::string lowerCase(std::string_view text);
[[nodiscard]] std::string upperCase(std::string_view text);
/// The first letter of each word a capital, every other letter small.
[[nodiscard]] std::string properCase(std::string_view text);

[[nodiscard]] bool equalsIgnoringCase(std::string_view a, std::string_view b);
[[nodiscard]] bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);
/// The byte offset of the first match, or `npos`. Copies nothing, so it suits long texts.
[[nodiscard]] std::size_t findIgnoringCase(std::string_view text, std::string_view wanted);
/// Keys whose byte order is dictionary order: case does not count, and "é" sorts with "e".
[[nodiscard]] std::string sortKey(std::string_view text);

[[nodiscard]] std::size_t characterCount(std::string_view text);
/// The first `count` characters, or all of a shorter text.
[[nodiscard]] std::string_view firstCharacters(std::string_view text, std::size_t count);
/// What follows the first `count` characters.
[[nodiscard]] std::string_view dropCharacters(std::string_view text, std::size_t count);

/// Removes the first character of a text that is not empty and returns it; U+FFFD for a broken one.
char32_t takeCharacter(std::string_view& text);
void appendCharacter(std::string& text, char32_t character);
/// The byte offset of the first broken character, or `npos`.
[[nodiscard]] std::size_t findBrokenCharacter(std::string_view text);

/// Removes any of the ASCII `characters` from both ends.
[[nodiscard]] std::string_view trim(std::string_view text, std::string_view characters);
/// These remove blanks only, not tabs or line ends.
[[nodiscard]] std::string_view trimBlanks(std::string_view text);
[[nodiscard]] std::string_view trimLeadingBlanks(std::string_view text);

/// Empty parts are kept, but an empty text has no parts at all.
[[nodiscard]] std::vector<std::string> split(std::string_view text, std::string_view separator);
/// Lines end with CR LF or with LF alone, as the editor that wrote them chose; a lone CR is text. A line end
/// at the very end leaves an empty last line, as `split` does.
[[nodiscard]] std::vector<std::string> splitLines(std::string_view text);
/// The same lines, each line end written CR LF.
[[nodiscard]] std::string withCrLfLineEnds(std::string_view text);

/// Capital hexadecimal digits, without leading zeros.
[[nodiscard]] std::string hexText(unsigned long long value);

} // namespace nelvox
