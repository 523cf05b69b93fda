#include "nelvox/core/layout_values.h"

#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/automation/variant.h"

#include <algorithm>

namespace nelvox {

namespace {

constexpr std::pair<std::string_view, Color> namedColors[] = {
    {"black", 0x000000},  {"grey", 0xC0C0C0},    {"blue", 0xFF0000},   {"cyan", 0xFFFF00},
    {"green", 0x00FF00},  {"magenta", 0xFF00FF}, {"red", 0x0000FF},    {"white", 0xFFFFFF},
    {"yellow", 0x00FFFF}, {"gray", 0xC0C0C0},    {"ltgray", 0xC0C0C0}, {"dkgray", 0x808080},
};

std::uint8_t colorComponent(const std::string& field)
{
    const int value = Variant(field).toInt16();
    if (value < 0)
        throw Error(ErrorCode::InvalidArgument, "colour component " + field);
    return static_cast<std::uint8_t>(std::min(value, 255));
}

Color colorFromComponents(std::string_view text)
{
    const auto fields = split(text, ",");
    if (fields.size() < 3)
        throw Error(ErrorCode::OutOfRange, "colour " + std::string(text));
    return rgb(colorComponent(fields[0]), colorComponent(fields[1]), colorComponent(fields[2]));
}

} // namespace

Color ParseColor(std::string_view text)
{
    if (text.find(',') != std::string_view::npos)
        return colorFromComponents(text);
    if (const auto number = parseNumber(text))
        return roundToInteger(*number);
    if (const auto digits = parseInteger("&H" + std::string(text)))
        return *digits;
    for (const auto& [name, color] : namedColors) {
        if (equalsIgnoringCase(text, name))
            return color;
    }
    return colors::black;
}

std::optional<Color> colorAttribute(const XmlElement& element, std::string_view name)
{
    const auto text = element.attribute(name);
    return text ? skipOnError([&] { return ParseColor(*text); }) : std::nullopt;
}

int zeroLedPixels(const XmlElement& element, std::string_view name)
{
    if (const auto length = parsePixels("0" + element.attribute(name).value_or("")))
        return *length;
    throw Error(ErrorCode::TypeMismatch, std::string(name));
}

bool ParseLocation(std::string_view location, Rect& area)
{
    return ParseLocation(location, area, parsePixels);
}

bool ParseLocation(std::string_view location, Rect& area, const LocationReader& readField)
{
    const auto fields = split(location, ",");
    const auto pairFrom = [&](std::size_t first) -> std::optional<Point> {
        if (fields.size() < first + 2)
            return std::nullopt;
        const auto x = readField(fields[first]);
        const auto y = readField(fields[first + 1]);
        return x && y ? std::optional(Point{*x, *y}) : std::nullopt;
    };

    const auto corner = pairFrom(2);
    if (corner)
        area = {0, 0, corner->x, corner->y};
    const auto origin = pairFrom(0);
    if (origin)
        area = area.translated(*origin);
    return corner && origin;
}

} // namespace nelvox
