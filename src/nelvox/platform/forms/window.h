#pragma once

#include "nelvox/platform/automation/event.h"
#include "nelvox/platform/forms/input.h"
#include "nelvox/platform/graphics/region.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nelvox {

class Canvas;
class Form;
class WindowPeer;

/// Never 0, and never used twice in a process.
using WindowHandle = std::int32_t;

/// A form, or a control on one. Windows are made with `std::make_shared` (controls by `Canvas::add`), are
/// held alive while they raise an event, and need an `Application`.
class Window : public virtual Object {
public:
    ~Window() override;

    [[nodiscard]] const std::string& Name() const;
    [[nodiscard]] WindowHandle hwnd() const;

    /// The form that a control is on, whatever its container; empty for a form.
    [[nodiscard]] WeakRef<Form> parent() const;
    /// Empty for a form.
    [[nodiscard]] WeakRef<Canvas> Container() const;
    /// Moves a control into another canvas of its form, keeping its position numbers and its visibility.
    void setContainer(Canvas& container);

    /// The outer bounds in pixels: of the container for a control, of the screen for a form.
    [[nodiscard]] Rect pixelBounds() const;
    void setPixelBounds(const Rect& bounds);
    void moveToPixel(Point origin);
    /// The outer bounds in pixels of the screen.
    [[nodiscard]] Rect screenBounds() const;

    /// The same bounds in the container's scale mode; a form's are in twips.
    [[nodiscard]] double Left() const;
    [[nodiscard]] double Top() const;
    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

    /// The window's own flag, whatever its container's is. Windows start hidden. Hiding a control ends its
    /// capture, and hands its focus to its container.
    [[nodiscard]] bool Visible() const;
    virtual void setVisible(bool visible);
    /// To the front of its siblings.
    void ZOrder();

    /// Does nothing for a hidden control.
    void SetFocus();
    [[nodiscard]] bool hasFocus() const;

    /// Sends this window the application's mouse events until a button is released or it is hidden.
    void SetCapture();
    [[nodiscard]] bool hasCapture() const;

    [[nodiscard]] Cursor MousePointer() const;
    void setMousePointer(Cursor pointer);
    [[nodiscard]] CursorResource MouseIcon() const;
    void setMouseIcon(CursorResource icon);

    /// Cuts the window's picture and its mouse area; nothing makes it whole again. An empty region hides
    /// all of it.
    void setShape(std::optional<Region> shape);
    [[nodiscard]] const std::optional<Region>& shape() const;
    /// For those who cut windows: the last to do so, so that an earlier one leaves its shape alone.
    WeakRef<Object> shapedBy;

    /// Free for the window's users.
    std::string Tag;

    /// Raised on the window that has the focus, after its form if that has `KeyPreview`.
    Event<KeyEvent&> KeyDown;
    /// The character that a key typed; a receiver sets it to 0 to swallow it.
    Event<char32_t&> KeyPress;
    /// Raised after the MouseDown that caused it, and never from inside a call that moves the focus.
    Event<> LostFocus;

    /// The toolkit's side of the window, for the platform layer and for tests that send real input.
    [[nodiscard]] WindowPeer& peer() const { return *peer_; }

protected:
    explicit Window(std::unique_ptr<WindowPeer> peer);

private:
    std::unique_ptr<WindowPeer> peer_;
};

/// Ends a capture, whether `SetCapture` or a press began it.
void ReleaseCapture();

} // namespace nelvox
