#pragma once

#include "nelvox/platform/forms/form.h"
#include "nelvox/platform/forms/subclass.h"

#include <cstdint>

namespace nelvox {

enum class ShadowEdge { Right = 0, Bottom = 1 };

/// One strip of a soft shadow beside another window, which it follows; a whole shadow takes one for each
/// edge. Set the fields, then call `load`. It belongs to whoever makes it, so the engine never unloads it.
class fDropShadow : public Form, public ISubclass {
public:
    fDropShadow();

    /// The strip's thickness and the shadow's offset, in pixels.
    int ShadowSize = 5;
    WeakRef<Window> Shadow;
    ShadowEdge ShadowType = ShadowEdge::Right;

    /// Draws, places and shows the strip. Raises an error without a target.
    void load();
    /// Draws the strip again, at the bounds of a target that is a control moved by its form's position.
    void Redraw();

    [[nodiscard]] MessageResponse MsgResponse() const override { return MessageResponse::PassFirst; }
    void setMsgResponse(MessageResponse /*response*/) override {}
    std::int32_t WindowProc(WindowHandle hWnd, const WindowMessage& message) override;

private:
    enum class Picture { Keep, Recreate };

    void ShowShadow(const Rect& target, Picture picture);
    [[nodiscard]] AlphaImage FillShadow(Size size) const;
    void AttachMessages();
    void DetachMessages();

    WindowHandle attached_ = 0;
    Subscription unloading_;
};

} // namespace nelvox
