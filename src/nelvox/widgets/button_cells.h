#pragma once

#include "nelvox/core/globals.h"
#include "nelvox/core/widget.h"
#include "nelvox/platform/graphics/geometry.h"

#include <array>
#include <optional>
#include <string>

namespace nelvox {

/// Indexed by `WidgetState`, from normal to disabled.
template <typename T>
using PerButtonState = std::array<T, 4>;

/// Where each state of a button lies in its picture. Without child elements the picture is a grid, with a
/// column for each button and a row for each state; otherwise the children name the cells, and a toggle
/// has a second set of them.
class ButtonCells {
public:
    /// Passes over what is faulty, and answers whether nothing was.
    bool read(const XmlElement& meta, Size picture);

    /// The size of the first cell that has a width.
    [[nodiscard]] Size size() const { return size_; }
    [[nodiscard]] bool isToggle() const { return toggleCondition_.has_value(); }
    /// The cell's top left corner, which is the picture's own for a state that has none.
    [[nodiscard]] Point origin(WidgetState state, const GlobalSource& globals) const;

private:
    using Origins = PerButtonState<Point>;

    bool readGrid(const XmlElement& meta, Size picture);
    bool readGroup(const XmlElement& group, Origins& origins);

    Size size_;
    Origins plain_{};
    Origins toggled_{};
    std::optional<std::string> toggleCondition_;
};

} // namespace nelvox
