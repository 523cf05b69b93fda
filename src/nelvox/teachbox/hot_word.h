#pragma once

#include "nelvox/core/ui_object.h"

#include <string>

namespace nelvox {

class TBoxV2;

/// An invisible area over one piece of hot text. It shows the hand and opens the definition, but never
/// takes an event from the widgets under it.
class UIHotwordV2 : public UIObject {
public:
    void SetHitRect(const Rect& area) { hitRect_ = area; }
    [[nodiscard]] const Rect& hitRect() const { return hitRect_; }
    [[nodiscard]] bool hovering() const { return hovering_; }

    bool MouseMove(const MouseEvent& event) override;
    bool MouseDown(const MouseEvent& event) override;
    void Cleanup() override { parent.reset(); }

    /// The term to look up.
    std::string HWKey;
    WeakRef<TBoxV2> parent;

private:
    [[nodiscard]] bool isUnder(const MouseEvent& event) const;

    Rect hitRect_;
    bool hovering_ = false;
};

} // namespace nelvox
