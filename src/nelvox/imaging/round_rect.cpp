#include "nelvox/imaging/round_rect.h"

#include "nelvox/core/layout_values.h"

namespace nelvox {

void cRoundRect::initialize(WidgetOwner& newParent, const XmlElement& meta)
{
    setParent(newParent);
    setID(meta.attribute("id").value_or(""));
    corner_ = meta.pixels("cornerradius").value_or(0);
    ParseLocation(meta.attribute("location").value_or(""), area_);
    fill_ = colorAttribute(meta, "bkgcolor").value_or(colors::black);

    const int lineWidth = meta.pixels("linewidth").value_or(0);
    outline_ = lineWidth == 0 ? Pen{fill_}
                              : Pen{colorAttribute(meta, "linecolor").value_or(colors::black), lineWidth};
}

void cRoundRect::Draw(Surface& surface)
{
    surface.hdc().roundedRectangle(area_, corner_, outline_, fill_);
}

} // namespace nelvox
