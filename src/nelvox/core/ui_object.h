#pragma once

#include "nelvox/platform/automation/object.h"
#include "nelvox/platform/forms/input.h"

#include <string>
#include <utility>

namespace nelvox {

class Surface;

/// What a container's `zlist` and the host's display list hold. The defaults are those of an object that
/// lacks the ability: it draws nothing, takes no mouse event, and is always visible and enabled.
class UIObject : public virtual Object {
public:
    /// The key under which its container keeps it.
    [[nodiscard]] const std::string& ID() const { return id_; }
    void setID(std::string id) { id_ = std::move(id); }

    virtual void Draw(Surface& /*surface*/) {}

    /// Undoes its registrations and lets go of what it refers to. Calling it again is harmless.
    virtual void Cleanup() {}

    /// These get pixels of the container's surface, and answer true to take the event. Moves also come from
    /// outside the object, which is how it learns that the pointer has left.
    virtual bool MouseMove(const MouseEvent& /*event*/) { return false; }
    virtual bool MouseDown(const MouseEvent& /*event*/) { return false; }
    virtual bool MouseUp(const MouseEvent& /*event*/) { return false; }

    [[nodiscard]] virtual bool Visible() const { return true; }
    virtual void setVisible(bool /*visible*/) {}

    [[nodiscard]] virtual bool Enabled() const { return true; }
    virtual void setEnabled(bool /*enabled*/) {}

    /// What a click on it stands for.
    [[nodiscard]] virtual std::string Command() const { return {}; }

private:
    std::string id_;
};

} // namespace nelvox
