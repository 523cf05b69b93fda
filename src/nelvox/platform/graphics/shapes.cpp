#include "nelvox/platform/graphics/device_context.h"

#include <cmath>

namespace nelvox {
namespace {

/// A rectangle whose corners are quarters of an ellipse.
class RoundedShape {
public:
    RoundedShape(const Rect& area, double radiusX, double radiusY)
        : area_(area), radiusX_(radiusX), radiusY_(radiusY)
    {}

    [[nodiscard]] const Rect& area() const { return area_; }

    /// Moves the left and top edge out by `before`, the other two by `after`. Square corners stay square.
    [[nodiscard]] RoundedShape grown(int before, int after) const
    {
        const Rect area{saturatedDifference(area_.left, before), saturatedDifference(area_.top, before),
                        saturatedSum(area_.right, after), saturatedSum(area_.bottom, after)};
        const double growth = rounded() ? before / 2.0 + after / 2.0 : 0;
        return {area, radiusX_ + growth, radiusY_ + growth};
    }

    /// The pixels of row `y` whose centres lie inside.
    [[nodiscard]] Rect row(int y) const
    {
        if (y < area_.top || y >= area_.bottom)
            return {};
        const double centre = y + 0.5;
        const auto inset = std::llround(insetAt(std::min(centre - area_.top, area_.bottom - centre)));
        return {saturatedSum(area_.left, inset), y, saturatedDifference(area_.right, inset), y + 1};
    }

private:
    [[nodiscard]] bool rounded() const { return radiusX_ > 0 && radiusY_ > 0; }

    [[nodiscard]] double insetAt(double depth) const
    {
        if (!rounded() || depth >= radiusY_)
            return 0;
        const double sine = 1 - depth / radiusY_;
        return radiusX_ * (1 - std::sqrt(1 - sine * sine));
    }

    Rect area_;
    double radiusX_;
    double radiusY_;
};

Point transposed(Point p)
{
    return {p.y, p.x};
}

/// Calls `plot` for the points of a line that is wider than high, as far as they lie in the first `columns`.
template <typename Plot>
void walkFlatLine(Point from, Point to, int columns, Plot plot)
{
    const double slope = (static_cast<double>(to.y) - from.y) / (static_cast<double>(to.x) - from.x);
    const int first = from.x < to.x ? from.x : to.x + 1;
    const int last = from.x < to.x ? to.x - 1 : from.x;
    for (int x = std::max(first, 0); x <= std::min(last, columns - 1); ++x)
        plot(Point{x, saturatedSum(from.y, std::llround(slope * (static_cast<double>(x) - from.x)))});
}

} // namespace

void DeviceContext::line(Point from, Point to, Color color)
{
    if (from == to)
        return;
    const auto plot = [&](Point p) { fill(Rect::at(p, {1, 1}), color); };
    if (std::abs(std::int64_t{to.x} - from.x) >= std::abs(std::int64_t{to.y} - from.y))
        walkFlatLine(from, to, size().width, plot);
    else
        walkFlatLine(transposed(from), transposed(to), size().height, [&](Point p) { plot(transposed(p)); });
}

void DeviceContext::rectangle(const Rect& area, Pen outline, Color inside)
{
    roundedRectangle(area, 0, outline, inside);
}

void DeviceContext::roundedRectangle(const Rect& area, int corner, Pen outline, Color inside)
{
    if (area.empty())
        return;
    const int pen = std::max(outline.width, 1);
    const RoundedShape path(area, std::min(corner, area.width()) / 2.0,
                            std::min(corner, area.height()) / 2.0);
    const RoundedShape outer = path.grown(pen / 2, (pen - 1) / 2);
    const RoundedShape inner = outer.grown(-pen, -pen);

    const Rect visible = outer.area().intersected(bounds());
    for (int y = visible.top; y < visible.bottom; ++y) {
        fill(outer.row(y), outline.color);
        fill(inner.row(y), inside);
    }
}

} // namespace nelvox
