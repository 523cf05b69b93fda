#include "nelvox/engine/form_placement.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/graphics/display_scale.h"
#include "nelvox/platform/system/settings.h"

#include <cmath>

namespace nelvox {

namespace {

void centerIn(Form& form, const Rect& pixels)
{
    const double twips = twipsPerPixel();
    form.Move(pixels.left * twips + std::trunc((pixels.width() * twips - form.width()) / 2),
              pixels.top * twips + std::trunc((pixels.height() * twips - form.height()) / 2));
}

} // namespace

void centerOnScreen(Form& form)
{
    centerIn(form, Rect::at({}, screenSize()));
}

void centerOver(Form& form, const Form& other)
{
    centerIn(form, other.pixelBounds());
}

bool restorePosition(Form& form, std::string_view application)
{
    const std::string stored = GetSetting(application, settings::section, settings::windowPosition, "0,0");
    const auto fields = split(stored, ",");
    if (fields.size() < 2)
        throw Error(ErrorCode::OutOfRange, "window position \"" + stored + "\"");

    const double left = Variant(fields[0]).toNumber();
    const double top = Variant(fields[1]).toNumber();
    if (left == 0 && top == 0)
        return false;
    form.Move(left, top);
    return true;
}

} // namespace nelvox
