#pragma once

#include "nelvox/core/ui_object.h"
#include "nelvox/platform/forms/controls.h"
#include "nelvox/platform/forms/form.h"
#include "nelvox/platform/system/xml.h"

namespace nelvox {

/// Stands for a list box or a text box in a dialog's `zlist`. The control itself belongs to the form.
class ControlItem : public UIObject {
public:
    explicit ControlItem(TextControl& item) : control(item) { setID(item.Name()); }

    WeakRef<TextControl> control;
};

/// Gives a control the font and place that its layout element names, and shows it. `location` is what is
/// left of the last control's, and stands in for what the element lacks.
void dressControl(TextControl& control, const XmlElement& meta, Rect& location);

/// Adds the control of a `listbox` or `textbox` element to the form, empty. If the element has no id, or one
/// that is taken, it applies to what `control` already refers to.
template <std::derived_from<TextControl> Control>
void addControl(Form& form, const XmlElement& meta, WeakRef<Control>& control, Rect& location)
{
    skipOnError([&] { control = form.add<Control>(meta.requiredAttribute("id")); });
    if (!control)
        return;

    if constexpr (std::same_as<Control, ListBox>)
        control->Clear();
    else
        control->setText("");
    dressControl(*control, meta, location);
}

/// The attributes that hold the parts of a font.
struct FontAttributes {
    std::string_view face;
    std::string_view size;
    std::string_view bold;
};

/// `font` with the parts that the element gives.
[[nodiscard]] Font withAttributes(Font font, const XmlElement& meta, const FontAttributes& names);

} // namespace nelvox
