#include "nelvox/platform/system/code_page.h"

#include "nelvox/platform/automation/text.h"

#include <algorithm>
#include <optional>

namespace nelvox {

namespace {

/// Only these bytes differ from Unicode. The five that have no character stand for themselves.
constexpr char32_t firstSpecialByte = 0x80;
constexpr std::u32string_view specialCharacters = U"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(specialCharacters.size() == 32);

bool isSpecialByte(char32_t byte)
{
    return byte >= firstSpecialByte && byte < firstSpecialByte + specialCharacters.size();
}

std::optional<char> ansiByte(char32_t character)
{
    if (character <= 0xFF && !isSpecialByte(character))
        return static_cast<char>(character);
    const std::size_t index = specialCharacters.find(character);
    if (index == std::u32string_view::npos)
        return std::nullopt;
    return static_cast<char>(firstSpecialByte + index);
}

} // namespace

std::string fromAnsi(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const unsigned char byte : bytes)
        appendCharacter(text, isSpecialByte(byte) ? specialCharacters[byte - firstSpecialByte] : byte);
    return text;
}

std::string toAnsi(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty())
        bytes += ansiByte(takeCharacter(text)).value_or('?');
    return bytes;
}

bool isAnsiCharacter(char32_t character)
{
    return ansiByte(character).has_value();
}

std::string_view withoutByteOrderMark(std::string_view bytes)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    return bytes;
}

std::string fromTextFile(std::string_view bytes)
{
    const std::string_view text = withoutByteOrderMark(bytes);
    const bool marked = text.size() != bytes.size();
    if (!marked) {
        const bool ascii = std::ranges::all_of(text, [](char byte) { return (byte & 0x80) == 0; });
        if (ascii || findBrokenCharacter(text) != std::string_view::npos)
            return fromAnsi(text);
        return std::string(text);
    }
    if (findBrokenCharacter(text) == std::string_view::npos)
        return std::string(text);

    std::string repaired;
    repaired.reserve(text.size());
    for (std::string_view rest = text; !rest.empty();)
        appendCharacter(repaired, takeCharacter(rest));
    return repaired;
}

} // namespace nelvox
