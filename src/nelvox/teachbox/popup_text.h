#pragma once

#include "nelvox/core/engine_services.h"

#include <string>
#include <string_view>

namespace nelvox {

/// A wrapped text in a box over the stage, on top of the widgets of the layout section "popuptext".
class UIPopupTextV2 : public WidgetOwner {
public:
    /// Returns the layout section, or nothing.
    XmlElement initialize(EngineServices& newParent);

    /// Left, top, width, height, and the text or the key of a lesson text. The text decides the height.
    void SetParams(const Parameters& params);
    /// Has no effect: `SetParams` places the box.
    void setLocationString(std::string_view /*location*/) {}

    /// These do nothing before `SetParams`. A box that already shows the text is not moved.
    void Show();
    void Hide();

    void Cleanup();

    std::string Text;
    /// The id under which the engine showed the box.
    std::string PopupID;

private:
    int margins_ = 0;
    TextStyle style_;
    Color bkgColor_ = colors::black;

    Point position_;
    Rect textRect_;
    WeakRef<PictureBox> control_;
};

} // namespace nelvox
