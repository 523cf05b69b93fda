#include "nelvox/platform/automation/conversions.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/automation/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace nelvox {

namespace {

/// Nothing unless all of `text` is one number.
template <typename Number, typename Format>
std::optional<Number> readWhole(std::string_view text, Format format)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseHexadecimal(std::string_view digits)
{
    const auto bits = readWhole<std::uint32_t>(digits, 16);
    if (!bits)
        return std::nullopt;
    return static_cast<std::int32_t>(*bits);
}

/// Unlike `std::nearbyint`, this does not depend on a rounding mode that the host may have changed.
double roundHalfToEven(double value)
{
    return value - std::remainder(value, 1.0);
}

template <typename Integer>
std::optional<Integer> fitted(std::optional<double> value)
{
    if (!value)
        return std::nullopt;
    const double rounded = roundHalfToEven(*value);
    if (rounded >= std::numeric_limits<Integer>::min() && rounded <= std::numeric_limits<Integer>::max())
        return static_cast<Integer>(rounded);
    return std::nullopt;
}

template <typename Integer>
Integer fittedOrOverflow(double value)
{
    if (const auto integer = fitted<Integer>(value))
        return *integer;
    throw Error(ErrorCode::Overflow, numberText(value));
}

} // namespace

std::optional<double> parseNumber(std::string_view text)
{
    text = trimBlanks(text);
    if (startsWithIgnoringCase(text, "&H"))
        return parseHexadecimal(text.substr(2));
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    const auto number = readWhole<double>(text, std::chars_format::general);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<std::int32_t> parseInteger(std::string_view text)
{
    return fitted<std::int32_t>(parseNumber(text));
}

std::optional<std::int16_t> parseInt16(std::string_view text)
{
    return fitted<std::int16_t>(parseNumber(text));
}

std::optional<bool> parseBoolean(std::string_view text)
{
    if (equalsIgnoringCase(text, "true"))
        return true;
    if (equalsIgnoringCase(text, "false"))
        return false;
    if (const auto number = parseNumber(text))
        return *number != 0;
    return std::nullopt;
}

std::int32_t roundToInteger(double value)
{
    return fittedOrOverflow<std::int32_t>(value);
}

std::int16_t roundToInt16(double value)
{
    return fittedOrOverflow<std::int16_t>(value);
}

int roundToPixels(double value)
{
    return fitted<int>(std::clamp<double>(value, -maxPixels, maxPixels)).value_or(0);
}

std::optional<int> parsePixels(std::string_view text)
{
    if (const auto integer = parseInteger(text))
        return roundToPixels(*integer);
    return std::nullopt;
}

std::string numberText(double value)
{
    constexpr int significantDigits = 15;
    std::array<char, 32> text{};
    const double withoutNegativeZero = value + 0.0;
    return {text.data(), std::to_chars(text.begin(), text.end(), withoutNegativeZero,
                                       std::chars_format::general, significantDigits)
                             .ptr};
}

} // namespace nelvox
