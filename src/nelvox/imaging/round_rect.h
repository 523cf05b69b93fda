#pragma once

#include "nelvox/core/widget.h"
#include "nelvox/platform/graphics/device_context.h"

namespace nelvox {

/// The layout's `roundrect`: a filled rectangle with rounded corners, and an outline if it asks for one.
class cRoundRect : public Widget {
public:
    /// Never fails: what the element lacks keeps its default.
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override;
    void Draw(Surface& surface) override;

private:
    Rect area_;
    int corner_ = 0;
    Color fill_ = colors::black;
    Pen outline_;
};

} // namespace nelvox
