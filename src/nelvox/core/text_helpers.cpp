#include "nelvox/core/text_helpers.h"

#include "nelvox/platform/system/machine.h"

#include <cstdint>
#include <limits>

namespace nelvox {

namespace {

constexpr auto notFound = std::string_view::npos;
constexpr std::size_t maxErrorTextLength = 199;

std::size_t findNearby(std::string_view text, std::string_view wanted, std::size_t from = 0)
{
    const std::size_t at = text.find(wanted, from);
    if (at != notFound && characterCount(text.substr(0, at)) >= std::numeric_limits<std::int16_t>::max())
        throw Error(ErrorCode::Overflow, "the text is too long");
    return at;
}

std::string_view takeQuotedField(std::string_view& rest, std::string_view delimiter)
{
    const std::string_view inside = rest.substr(1);
    if (inside.empty())
        throw Error(ErrorCode::InvalidArgument, "a lone quote");

    const std::size_t quote = findNearby(rest, "\",", 1);
    if (quote == notFound) {
        rest = {};
        return firstCharacters(inside, characterCount(inside) - 1);
    }
    rest.remove_prefix(quote + (delimiter == "," ? 2 : 1));
    return inside.substr(0, quote - 1);
}

std::string_view takePlainField(std::string_view& rest, std::string_view delimiter)
{
    const std::size_t end = findNearby(rest, delimiter);
    const std::string_view field = rest.substr(0, end);
    rest = end == notFound ? "" : trimBlanks(dropCharacters(rest.substr(end), 1));
    return field;
}

} // namespace

std::string ApiErrorText()
{
    const std::string text = systemErrorText(lastSystemError());
    return text.empty() ? text : std::string(firstCharacters(text + std::string(crlf), maxErrorTextLength));
}

std::string NextToken(std::string& source, std::string_view delimiter)
{
    const std::size_t end = findNearby(source, delimiter);
    std::string token = source.substr(0, end);
    source.erase(0, end == notFound ? notFound : end + delimiter.size());
    return token;
}

void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement)
{
    if (search.empty())
        return;

    std::string result;
    std::size_t from = 0;
    for (std::size_t at = 0; (at = text.find(search, from)) != notFound; from = at + search.size())
        result.append(text, from, at - from).append(replacement);
    text.replace(0, from, result);
}

VariantCollection SplitToCollection(std::string_view list, std::string_view delimiter)
{
    VariantCollection fields;
    for (std::string_view rest = trimBlanks(list); !rest.empty();) {
        const auto takeField = rest.starts_with('"') ? takeQuotedField : takePlainField;
        fields.Add(trimBlanks(takeField(rest, delimiter)));
    }
    return fields;
}

bool IsTextKey(std::string_view text)
{
    text = trimBlanks(text);
    return text.starts_with('<') && text.ends_with('>');
}

} // namespace nelvox
