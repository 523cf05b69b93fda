#include "nelvox/platform/system/private/xml_encoding.h"

#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/code_page.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <bit>

namespace nelvox {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view byteOrderMark = "\uFEFF";
constexpr const char* invalidCharacter = "Invalid character for the document's encoding";

/// Files that say ISO-8859-1 are often Windows-1252, which differs only in bytes that are no text in it.
constexpr std::array ansiNames{"windows-1252"sv, "cp1252"sv, "iso-8859-1"sv, "iso8859-1"sv,
                               "iso_8859-1"sv,   "latin1"sv, "us-ascii"sv,   "ascii"sv};

DecodedXml fromUtf8(std::string_view bytes)
{
    const std::size_t broken = findBrokenCharacter(bytes);
    return {std::string(bytes.substr(0, broken)), broken == std::string_view::npos ? "" : invalidCharacter};
}

DecodedXml fromUtf16(std::string_view bytes, std::endian order)
{
    const auto takeUnit = [&] {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto second = static_cast<unsigned char>(bytes[1]);
        bytes.remove_prefix(2);
        return static_cast<char16_t>(order == std::endian::big ? first << 8 | second : second << 8 | first);
    };

    std::string text;
    while (bytes.size() >= 2) {
        const char16_t unit = takeUnit();
        const char16_t next = QChar::isHighSurrogate(unit) && bytes.size() >= 2 ? takeUnit() : u'\0';
        if (QChar::isLowSurrogate(next))
            appendCharacter(text, QChar::surrogateToUcs4(unit, next));
        else if (!QChar::isSurrogate(unit))
            appendCharacter(text, unit);
        else
            return {text, invalidCharacter};
    }
    return {text, bytes.empty() ? "" : invalidCharacter};
}

std::string declaredEncoding(std::string_view bytes)
{
    bytes = trim(bytes, " \t\r\n");
    if (!bytes.starts_with("<?xml"))
        return {};
    const std::string_view declaration = bytes.substr(0, bytes.find('>'));
    const std::size_t quote = declaration.find_first_of("\"'", declaration.find("encoding"));
    if (quote == std::string_view::npos)
        return {};
    const std::string_view name = declaration.substr(quote + 1);
    return lowerCase(name.substr(0, name.find(declaration[quote])));
}

DecodedXml decode(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("<\0"sv))
        return fromUtf16(bytes, std::endian::little);
    if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\0<"sv))
        return fromUtf16(bytes, std::endian::big);

    const std::string encoding = declaredEncoding(bytes);
    if (bytes.starts_with(byteOrderMark) || encoding == "utf-8" || encoding == "utf8")
        return fromUtf8(bytes);
    if (std::ranges::find(ansiNames, encoding) != ansiNames.end())
        return {fromAnsi(bytes)};
    if (!encoding.empty())
        return {"", "The document is not readable as " + encoding};
    return {findBrokenCharacter(bytes) == std::string_view::npos ? std::string(bytes) : fromAnsi(bytes)};
}

} // namespace

DecodedXml decodeXml(std::string_view bytes)
{
    DecodedXml decoded = decode(bytes);
    // The parser would take a NUL for the end of the file.
    if (const std::size_t nul = decoded.text.find('\0'); nul != std::string::npos)
        return {decoded.text.substr(0, nul), invalidCharacter};
    return decoded;
}

} // namespace nelvox
