#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nelvox {

/// The nearest `int`. Geometry stops at the ends of the range instead of overflowing.
[[nodiscard]] constexpr int saturated(std::int64_t value)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}
[[nodiscard]] constexpr int saturatedSum(std::int64_t a, std::int64_t b)
{
    return saturated(a + b);
}
[[nodiscard]] constexpr int saturatedDifference(std::int64_t a, std::int64_t b)
{
    return saturated(a - b);
}

struct Point {
    int x = 0;
    int y = 0;

    friend constexpr Point operator+(Point a, Point b)
    {
        return {saturatedSum(a.x, b.x), saturatedSum(a.y, b.y)};
    }
    friend constexpr Point operator-(Point a, Point b)
    {
        return {saturatedDifference(a.x, b.x), saturatedDifference(a.y, b.y)};
    }
    friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr bool empty() const { return width <= 0 || height <= 0; }
    friend constexpr bool operator==(Size, Size) = default;
};

/// The right and bottom edges lie outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] static constexpr Rect at(Point origin, Size size)
    {
        return {origin.x, origin.y, saturatedSum(origin.x, size.width), saturatedSum(origin.y, size.height)};
    }

    [[nodiscard]] constexpr int width() const { return saturatedDifference(right, left); }
    [[nodiscard]] constexpr int height() const { return saturatedDifference(bottom, top); }
    [[nodiscard]] constexpr Point origin() const { return {left, top}; }
    [[nodiscard]] constexpr Size size() const { return {width(), height()}; }
    [[nodiscard]] constexpr bool empty() const { return right <= left || bottom <= top; }

    [[nodiscard]] constexpr bool contains(Point p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    [[nodiscard]] constexpr Rect translated(Point by) const
    {
        return {saturatedSum(left, by.x), saturatedSum(top, by.y), saturatedSum(right, by.x),
                saturatedSum(bottom, by.y)};
    }

    [[nodiscard]] constexpr Rect intersected(const Rect& other) const
    {
        const Rect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                          std::min(bottom, other.bottom)};
        return common.empty() ? Rect{} : common;
    }

    /// The smallest rectangle that holds both; an empty one does not count.
    [[nodiscard]] constexpr Rect united(const Rect& other) const
    {
        if (empty() || other.empty())
            return empty() ? other : *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace nelvox
