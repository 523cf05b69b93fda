#include "nelvox/platform/automation/text.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>

namespace nelvox {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

char32_t toLower(char32_t character)
{
    if (character < 0x80)
        return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
    return QChar::toLower(character);
}

template <typename Mapping>
std::string mapCharacters(std::string_view text, Mapping mapping)
{
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        appendCharacter(result, mapping(takeCharacter(text)));
    return result;
}

/// Takes `prefix` off `text`, or answers false.
bool takeIgnoringCase(std::string_view& text, std::string_view prefix)
{
    while (!prefix.empty()) {
        if (text.empty() || toLower(takeCharacter(text)) != toLower(takeCharacter(prefix)))
            return false;
    }
    return true;
}

char32_t withoutAccent(char32_t character)
{
    if (character < 0x80 || QChar::decompositionTag(character) != QChar::Canonical)
        return character;
    return withoutAccent(QChar::decomposition(character).toUcs4().first());
}

} // namespace

char32_t takeCharacter(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC2 || lead > 0xF4)
        return replacementCharacter;

    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return replacementCharacter;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }

    constexpr std::array<char32_t, 4> smallest{0, 0x80, 0x800, 0x10000};
    const bool valid = character >= smallest[following] && character <= QChar::LastValidCodePoint &&
                       !QChar::isSurrogate(character);
    return valid ? character : replacementCharacter;
}

void appendCharacter(std::string& text, char32_t character)
{
    if (character < 0x80) {
        text += static_cast<char>(character);
        return;
    }
    const int following = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    text += static_cast<char>(0xFF80 >> following | character >> 6 * following);
    for (int shift = 6 * (following - 1); shift >= 0; shift -= 6)
        text += static_cast<char>(0x80 | (character >> shift & 0x3F));
}

std::size_t findBrokenCharacter(std::string_view text)
{
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view here = rest;
        if (takeCharacter(rest) == replacementCharacter && !here.starts_with("\uFFFD"))
            return text.size() - here.size();
    }
    return std::string_view::npos;
}

std::string lowerCase(std::string_view text)
{
    return mapCharacters(text, toLower);
}

std::string upperCase(std::string_view text)
{
    return mapCharacters(text, [](char32_t character) { return QChar::toUpper(character); });
}

std::string properCase(std::string_view text)
{
    bool startsWord = true;
    return mapCharacters(text, [&](char32_t character) {
        const char32_t mapped = startsWord ? QChar::toUpper(character) : toLower(character);
        startsWord = QChar::isSpace(character);
        return mapped;
    });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return takeIgnoringCase(a, b) && a.empty();
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return takeIgnoringCase(text, prefix);
}

std::size_t findIgnoringCase(std::string_view text, std::string_view wanted)
{
    if (wanted.empty())
        return 0;

    std::string_view rest = wanted;
    const char32_t first = toLower(takeCharacter(rest));
    // A first character that has no other case, such as the "<" of a key, is found at memchr's speed.
    const bool caseless = first < 0x80 && QChar::toUpper(first) == first;

    for (std::size_t at = 0; at < text.size(); at = text.size() - dropCharacters(text.substr(at), 1).size()) {
        if (caseless && (at = text.find(wanted.front(), at)) == std::string_view::npos)
            break;
        if (startsWithIgnoringCase(text.substr(at), wanted))
            return at;
    }
    return std::string_view::npos;
}

std::string sortKey(std::string_view text)
{
    // Accents only break ties, so they come after a separator that sorts before every character.
    const std::string lower = lowerCase(text);
    return mapCharacters(lower, withoutAccent) + '\0' + lower;
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (; !text.empty(); ++count)
        takeCharacter(text);
    return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    return text.substr(0, text.size() - dropCharacters(text, count).size());
}

std::string_view dropCharacters(std::string_view text, std::size_t count)
{
    for (; count > 0 && !text.empty(); --count)
        takeCharacter(text);
    return text;
}

std::string_view trimLeadingBlanks(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view trim(std::string_view text, std::string_view characters)
{
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view trimBlanks(std::string_view text)
{
    return trim(text, " ");
}

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;

    while (!separator.empty()) {
        const std::size_t end = text.find(separator);
        if (end == std::string_view::npos)
            break;
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines = split(text, "\n");
    // The last line has no line end, so a CR at its end is text.
    for (std::size_t index = 0; index + 1 < lines.size(); ++index) {
        if (lines[index].ends_with('\r'))
            lines[index].pop_back();
    }
    return lines;
}

std::string withCrLfLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\n' && (index == 0 || text[index - 1] != '\r'))
            result += '\r';
        result += text[index];
    }
    return result;
}

std::string hexText(unsigned long long value)
{
    std::array<char, 16> digits{};
    return upperCase({digits.data(), std::to_chars(digits.begin(), digits.end(), value, 16).ptr});
}

} // namespace nelvox
