#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The conversions between texts, numbers and truth values. None of them looks at the process locale.
namespace nelvox {

/// Decimal digits with optional sign, fraction, exponent and surrounding blanks, or an "&H" literal.
[[nodiscard]] std::optional<double> parseNumber(std::string_view text);
/// A number rounded to the nearest whole one, halves to even; nothing if it does not fit.
[[nodiscard]] std::optional<std::int32_t> parseInteger(std::string_view text);
[[nodiscard]] std::optional<std::int16_t> parseInt16(std::string_view text);
/// "true" or "false" in any letter case, or a number, of which only 0 is false.
[[nodiscard]] std::optional<bool> parseBoolean(std::string_view text);

/// The nearest whole number, halves to even. These raise `Overflow` if it does not fit.
[[nodiscard]] std::int32_t roundToInteger(double value);
[[nodiscard]] std::int16_t roundToInt16(double value);

/// No position or length is larger, so a title's numbers can be added up without overflow.
inline constexpr int maxPixels = 32767;
/// The nearest whole pixel, halves to even, held within ±`maxPixels`.
[[nodiscard]] int roundToPixels(double value);
[[nodiscard]] std::optional<int> parsePixels(std::string_view text);

/// The shortest decimal form: "120", "45.5".
[[nodiscard]] std::string numberText(double value);

} // namespace nelvox
