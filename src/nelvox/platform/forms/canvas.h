#pragma once

#include "nelvox/platform/forms/window.h"
#include "nelvox/platform/graphics/device_context.h"

#include <concepts>
#include <memory>
#include <string>

namespace nelvox {

enum class Unit { Twips = 1, Points = 2, Pixels = 3 };
enum class Border { None = 0, Single = 1 };

/// A control that was dragged and let go over a canvas, at a point in that canvas's scale mode.
struct DropEvent {
    Window& Source;
    float X = 0;
    float Y = 0;
};

/// A window that is drawn on, takes the mouse and holds controls: a form or a picture box.
/// It starts in twips, without `AutoRedraw`, and draws text transparently.
class Canvas : public Window, public Surface {
public:
    /// As large as the inside of the window, whether or not that is shown. Growing keeps the picture.
    [[nodiscard]] DeviceContext& hdc() override;

    /// Adds a hidden control, which the form owns. Raises `DuplicateKey` if the form has one of that name.
    template <std::derived_from<Window> Control>
    Control& add(std::string name)
    {
        auto control = std::make_shared<Control>(std::move(name));
        adopt(control);
        return *control;
    }

    [[nodiscard]] Unit ScaleMode() const;
    void setScaleMode(Unit unit);
    [[nodiscard]] static double ScaleX(double value, Unit from, Unit to);
    [[nodiscard]] static double ScaleY(double value, Unit from, Unit to);
    /// The event with its point converted from the scale mode to pixels.
    [[nodiscard]] MouseEvent inPixels(MouseEvent event) const;

    /// The size of the inside, in pixels and in the scale mode.
    [[nodiscard]] Size clientSize() const;
    [[nodiscard]] double ScaleWidth() const;
    [[nodiscard]] double ScaleHeight() const;

    /// A picture box's border is one pixel wide; a form's is the window manager's frame.
    [[nodiscard]] Border BorderStyle() const;
    void setBorderStyle(Border border);

    /// With it, drawing persists and shows at `Refresh`. Without it, drawing shows at once, and `Paint` is
    /// raised when the window is exposed or refreshed.
    [[nodiscard]] bool AutoRedraw() const;
    void setAutoRedraw(bool autoRedraw);
    void Refresh();

    /// Setting it clears the canvas.
    [[nodiscard]] Color BackColor() const;
    void setBackColor(Color color);
    void Cls();

    /// The font and colour of `hdc().textStyle`.
    [[nodiscard]] Font& font() { return hdc().textStyle.font; }
    [[nodiscard]] Color ForeColor() { return hdc().textStyle.color; }
    void setForeColor(Color color) { hdc().textStyle.color = color; }

    /// A click raises MouseDown, MouseUp, Click; the second press of a double click raises DblClick after
    /// its MouseDown. A press captures the mouse until the release. Nothing bubbles to the container.
    /// A canvas that the pointer leaves gets one last MouseMove, with a point outside it.
    Event<MouseEvent&> MouseDown;
    Event<MouseEvent&> MouseMove;
    Event<MouseEvent&> MouseUp;
    Event<> Click;
    Event<> DblClick;
    Event<> Paint;
    Event<> Resize;
    Event<const DropEvent&> DragDrop;

protected:
    explicit Canvas(std::unique_ptr<WindowPeer> peer);

private:
    void adopt(std::shared_ptr<Window> control);
};

class PictureBox : public Canvas {
public:
    explicit PictureBox(std::string name);

    /// Called during a press: the box follows the pointer until the button is released, returns to its
    /// place, and its container gets `DragDrop` with the pointer's position. No MouseUp or Click follows.
    void beginDrag();
};

} // namespace nelvox
