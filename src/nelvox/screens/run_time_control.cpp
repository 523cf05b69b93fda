#include "nelvox/screens/run_time_control.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/platform/graphics/display_scale.h"

namespace nelvox {

void dressControl(TextControl& control, const XmlElement& meta, Rect& location)
{
    control.setFont(withAttributes(control.font(), meta, {"fontname", "fontsize", "fontbold"}));
    ParseLocation(meta.attribute("location").value_or(""), location);
    control.Move(location.left, location.top, location.width() + 1, location.height() + 1);
    control.setVisible(true);
}

Font withAttributes(Font font, const XmlElement& meta, const FontAttributes& names)
{
    font.face = meta.attribute(names.face).value_or(font.face);
    font.bold = meta.boolean(names.bold).value_or(font.bold);
    if (const auto points = meta.number(names.size))
        font.pixelSize = pointsToPixels(*points * gPixelScale);
    return font;
}

} // namespace nelvox
