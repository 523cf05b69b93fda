#include "nelvox/platform/graphics/region.h"

#include "nelvox/platform/graphics/color_key.h"

namespace nelvox {
namespace {

// The stored form is made of little-endian 32-bit fields. Its header holds its own size, the kind of the
// data, the number of rectangles, their size in bytes, and the bounds.
constexpr int fieldSize = 4;
constexpr int rectangleSize = 4 * fieldSize;
constexpr int headerSize = 4 * fieldSize + rectangleSize;
constexpr int kindRectangles = 1;

void appendFields(std::string& bytes, std::initializer_list<int> fields)
{
    for (const int field : fields) {
        for (int i = 0; i < fieldSize; ++i)
            bytes += static_cast<char>(field >> 8 * i);
    }
}

void appendRectangle(std::string& bytes, const Rect& area)
{
    appendFields(bytes, {area.left, area.top, area.right, area.bottom});
}

int fieldAt(std::string_view bytes, int index)
{
    std::uint32_t field = 0;
    for (int i = 0; i < fieldSize; ++i)
        field |= std::uint32_t{static_cast<std::uint8_t>(bytes[index * fieldSize + i])} << 8 * i;
    return static_cast<int>(field);
}

bool mayFollow(const Rect& previous, const Rect& next)
{
    const bool sameBand = next.top == previous.top && next.bottom == previous.bottom;
    return sameBand ? next.left >= previous.right : next.top >= previous.bottom;
}

bool sameColumns(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.right == b.right;
}

} // namespace

Region::Region(const Rect& area)
{
    if (!area.empty())
        rectangles_.push_back(area);
}

Region Region::withoutColor(ConstPixelView picture, Color key)
{
    Region region;
    std::span<Rect> band;
    std::vector<Rect> row;
    for (int y = 0; y < picture.size.height; ++y) {
        row.clear();
        forEachRunWithout(key, picture, y, [&](int left, int right) {
            row.push_back({left, y, right, y + 1});
        });
        if (std::ranges::equal(row, band, sameColumns)) {
            for (Rect& part : band)
                ++part.bottom;
        } else {
            region.rectangles_.insert(region.rectangles_.end(), row.begin(), row.end());
            band = std::span(region.rectangles_).last(row.size());
        }
    }
    return region;
}

std::string Region::toBytes() const
{
    const int count = static_cast<int>(rectangles_.size());
    std::string bytes;
    appendFields(bytes, {headerSize, kindRectangles, count, count * rectangleSize});
    appendRectangle(bytes, bounds());
    for (const Rect& part : rectangles_)
        appendRectangle(bytes, part);
    return bytes;
}

std::optional<Region> Region::fromBytes(std::string_view bytes)
{
    if (bytes.size() < headerSize || fieldAt(bytes, 0) != headerSize || fieldAt(bytes, 1) != kindRectangles)
        return std::nullopt;
    const auto count = static_cast<std::uint32_t>(fieldAt(bytes, 2));
    bytes.remove_prefix(headerSize);
    if (count > bytes.size() / rectangleSize)
        return std::nullopt;

    Region region;
    for (std::uint32_t i = 0; i < count; ++i, bytes.remove_prefix(rectangleSize)) {
        const Rect part{fieldAt(bytes, 0), fieldAt(bytes, 1), fieldAt(bytes, 2), fieldAt(bytes, 3)};
        if (part.empty() || (!region.empty() && !mayFollow(region.rectangles_.back(), part)))
            return std::nullopt;
        region.rectangles_.push_back(part);
    }
    return region;
}

bool Region::contains(Point point) const
{
    return std::ranges::any_of(rectangles_, [point](const Rect& part) { return part.contains(point); });
}

Rect Region::bounds() const
{
    if (empty())
        return {};
    return {std::ranges::min(rectangles_, {}, &Rect::left).left, rectangles_.front().top,
            std::ranges::max(rectangles_, {}, &Rect::right).right, rectangles_.back().bottom};
}

void Region::translate(Point by)
{
    for (Rect& part : rectangles_)
        part = part.translated(by);
    std::erase_if(rectangles_, [](const Rect& part) { return part.empty(); });
}

} // namespace nelvox
