#pragma once

#include "nelvox/platform/forms/form.h"

#include <optional>
#include <vector>

class QEvent;
class QKeyEvent;
class QMouseEvent;

namespace nelvox {

/// Decides which window gets the mouse and the keys, and in which order their events are raised. It sees
/// input before the toolkit's widgets do, and passes on only what a list box or text box has to act on.
/// Any event that it raises may hide or destroy any window, or run a modal form that re-enters it.
class InputDispatcher {
public:
    [[nodiscard]] static InputDispatcher& instance();

    /// Answers whether the event is to be kept from the toolkit.
    bool dispatch(Form& form, QEvent& event);

    [[nodiscard]] Window* capture() const { return capture_.get(); }
    void setCapture(WeakRef<Window> window) { capture_ = window; }

    /// Makes a form or picture box follow the pointer for the rest of the press, if there is one.
    void beginDrag(Canvas& canvas);

    void setFocus(Window& window);
    /// For a form that has not given the focus to anything yet.
    void focusFirstControl(Form& form);
    void formActivated(Form& form);

    /// Takes the mouse and the focus from a window that is being hidden, and from all that it holds.
    void withdraw(Window& window);

private:
    struct Pointer {
        Point onScreen;
        /// As the display reports it, which stays true while the form moves under the pointer.
        Point absolute;
        MouseButton held = MouseButton::None;
        Modifiers modifiers;
    };

    struct Drag {
        WeakRef<Canvas> canvas;
        Point home;
        Point grabbedAt;
    };

    bool mouse(Form& form, const QMouseEvent& event);
    bool press(Form& form, MouseButton button);
    bool doubleClick();
    bool release(Form& form, MouseButton button);
    void move(Form& form);
    void leaveForm(Form& form);
    void abandonPress();
    void drop();

    /// Nothing over the form's caption, or outside its shape.
    [[nodiscard]] Window* windowUnderPointer(Form& form) const;
    [[nodiscard]] bool overCaption(Form& form) const;
    [[nodiscard]] Point pointerIn(const Canvas& canvas) const;
    void raiseMouse(Canvas& canvas, Event<MouseEvent&>& event, MouseButton button, Point at) const;
    void hover(WeakRef<Canvas> canvas);

    bool key(Form& form, const QKeyEvent& event);
    void focusNextControl(Form& form);
    void noteLostFocus(Window& window);
    void raiseLostFocus();

    Pointer pointer_;
    WeakRef<Window> capture_;
    WeakRef<Canvas> pressed_;
    WeakRef<Canvas> hovered_;
    std::optional<Drag> drag_;
    WeakRef<Form> activeForm_;
    std::vector<WeakRef<Window>> lostFocus_;
};

} // namespace nelvox
