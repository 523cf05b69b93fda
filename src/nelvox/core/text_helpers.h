#pragma once

#include "nelvox/platform/automation/variant.h"

#include <string>
#include <string_view>

namespace nelvox {

/// The system's text for the last error, with a line end; empty if it has none.
[[nodiscard]] std::string ApiErrorText();

/// Cuts the first token and its delimiter off `source`. Raises `Overflow` for a delimiter that lies beyond
/// the 32767th character.
std::string NextToken(std::string& source, std::string_view delimiter = ",");

/// What was put in is not searched again.
void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement);

/// Reads a parameter list: trimmed fields, of which one in double quotes may hold commas. A quoted field
/// ends only at a quote that a comma follows directly, or with the list. A trailing delimiter adds no field.
/// Raises `InvalidArgument` for a lone quote, and `Overflow` as `NextToken` does.
[[nodiscard]] VariantCollection SplitToCollection(std::string_view list, std::string_view delimiter = ",");

/// Joins with "\", or with "/" after a first part that starts with "http:".
template <typename... Parts>
[[nodiscard]] std::string JoinPath(std::string_view first, const Parts&... rest)
{
    [[maybe_unused]] const char separator = startsWithIgnoringCase(first, "http:") ? '/' : '\\';
    std::string path(first);
    (path.append(path.ends_with(separator) ? 0 : 1, separator).append(rest), ...);
    return path;
}

/// Whether the text names a lesson text: "<KEY>".
[[nodiscard]] bool IsTextKey(std::string_view text);

} // namespace nelvox
