#pragma once

#include "nelvox/platform/graphics/pixels.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

/// An area of any shape, for cutting windows. It may be empty.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& area);

    /// Every pixel that is not `key`.
    [[nodiscard]] static Region withoutColor(ConstPixelView picture, Color key);

    /// The stored form: a 32-byte header, then the rectangles. Reading gives nothing for other bytes.
    [[nodiscard]] std::string toBytes() const;
    [[nodiscard]] static std::optional<Region> fromBytes(std::string_view bytes);

    [[nodiscard]] bool empty() const { return rectangles_.empty(); }
    [[nodiscard]] bool contains(Point point) const;
    [[nodiscard]] Rect bounds() const;
    /// In bands of equal top and bottom, top to bottom and left to right; they never overlap.
    [[nodiscard]] std::span<const Rect> rectangles() const { return rectangles_; }

    void translate(Point by);

    friend bool operator==(const Region&, const Region&) = default;

private:
    std::vector<Rect> rectangles_;
};

} // namespace nelvox
