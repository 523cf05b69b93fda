#include "nelvox/widgets/button_cells.h"

#include "nelvox/core/condition.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/platform/automation/conversions.h"

#include <algorithm>

namespace nelvox {
namespace {

constexpr PerButtonState<std::string_view> stateNames{"normal", "over", "down", "disabled"};
constexpr int stateCount = stateNames.size();

} // namespace

bool ButtonCells::read(const XmlElement& meta, Size picture)
{
    const auto children = meta.children();
    if (children.empty())
        return readGrid(meta, picture);
    if (meta.attribute("type") != "toggle")
        return readGroup(meta, plain_);

    toggleCondition_ = meta.attribute("togglevalue").value_or("");
    const bool plainIsSound = readGroup(children[0], plain_);
    const bool toggledIsSound = children.size() > 1 && readGroup(children[1], toggled_);
    return plainIsSound && toggledIsSound && meta.has("togglevalue");
}

Point ButtonCells::origin(WidgetState state, const GlobalSource& globals) const
{
    const bool toggled = toggleCondition_ && EvalCondition(*toggleCondition_, globals).isTrue();
    return (toggled ? toggled_ : plain_).at(static_cast<std::size_t>(state));
}

bool ButtonCells::readGrid(const XmlElement& meta, Size picture)
{
    const auto columns = parsePixels(meta.attribute("buttoncount").value_or("1"));
    if (!columns || *columns == 0)
        return false;
    const auto column = parsePixels(meta.attribute("buttonindex").value_or("1"));

    size_ = {picture.width / *columns, picture.height / stateCount};
    const int left = saturated(std::int64_t{column.value_or(1) - 1} * size_.width);
    for (int row = 0; row < stateCount; ++row)
        plain_.at(row) = {left, row * size_.height};
    return column.has_value();
}

bool ButtonCells::readGroup(const XmlElement& group, Origins& origins)
{
    bool sound = true;
    // A cell with an unknown id takes the state of the one before it.
    std::size_t state = 0;
    for (const XmlElement& cell : group.children()) {
        const auto* name = std::ranges::find(stateNames, cell.attribute("id").value_or(""));
        if (name != stateNames.end())
            state = name - stateNames.begin();

        Rect clip;
        if (!ParseLocation(cell.attribute("clip").value_or(""), clip)) {
            sound = false;
            continue;
        }
        origins.at(state) = clip.origin();
        if (size_.width == 0 && &origins == &plain_)
            size_ = clip.size();
    }
    return sound;
}

} // namespace nelvox
