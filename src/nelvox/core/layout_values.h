#pragma once

#include "nelvox/platform/graphics/color.h"
#include "nelvox/platform/graphics/geometry.h"
#include "nelvox/platform/system/xml.h"

#include <functional>
#include <optional>
#include <string_view>

// The value formats that layout attributes share.
namespace nelvox {

/// Reads "red,green,blue", a number, hexadecimal digits in the order blue, green, red, or a colour name,
/// trying them in that order. Any other text is black. Only a broken comma form, or a number beyond 32 bits,
/// raises an error.
[[nodiscard]] Color ParseColor(std::string_view text);

/// Nothing for an attribute that is absent or that `ParseColor` refuses.
[[nodiscard]] std::optional<Color> colorAttribute(const XmlElement& element, std::string_view name);

/// A length that is read with a "0" put in front of it: absent or empty is 0, and a sign raises an error.
[[nodiscard]] int zeroLedPixels(const XmlElement& element, std::string_view name);

/// Reads one field of a location, in pixels.
using LocationReader = std::function<std::optional<int>(std::string_view field)>;

/// Reads "x,y,w,h" in two independent steps: `area` becomes w by h at the origin, then moves by x and y.
/// A step whose fields cannot be read is left out. Answers whether both were taken.
bool ParseLocation(std::string_view location, Rect& area);
bool ParseLocation(std::string_view location, Rect& area, const LocationReader& readField);

} // namespace nelvox
