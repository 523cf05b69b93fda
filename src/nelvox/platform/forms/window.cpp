#include "nelvox/platform/forms/window.h"

#include "nelvox/platform/forms/qt/form_peer.h"
#include "nelvox/platform/forms/qt/input_dispatcher.h"

#include <algorithm>
#include <utility>

namespace nelvox {

namespace {

Unit unitOf(const Window& window)
{
    return window.Container() ? window.Container()->ScaleMode() : Unit::Twips;
}

double inUnitOf(const Window& window, int pixels)
{
    return Canvas::ScaleX(pixels, Unit::Pixels, unitOf(window));
}

int inPixels(const Window& window, double length)
{
    return roundToPixels(Canvas::ScaleX(length, unitOf(window), Unit::Pixels));
}

} // namespace

Window::Window(std::unique_ptr<WindowPeer> peer) : peer_(std::move(peer))
{
    peer_->attach(*this);
}

Window::~Window() = default;

const std::string& Window::Name() const
{
    return peer_->name;
}

WindowHandle Window::hwnd() const
{
    return peer_->handle;
}

WeakRef<Form> Window::parent() const
{
    return peer_->parent;
}

WeakRef<Canvas> Window::Container() const
{
    return peer_->container;
}

void Window::setContainer(Canvas& container)
{
    if (!parent() || container.peer().form() != parent().get() || container.peer().isWithin(*this))
        throw Error(ErrorCode::InvalidArgument, container.Name() + " cannot hold " + Name());
    if (&container == Container().get())
        return;

    const double left = Left();
    const double top = Top();
    InputDispatcher::instance().withdraw(*this);
    peer_->putInto(container);
    Move(left, top);
}

Rect Window::pixelBounds() const
{
    return peer_->bounds();
}

void Window::setPixelBounds(const Rect& bounds)
{
    const auto alive = keepAlive();
    const Point origin{std::clamp(bounds.left, -maxPixels, maxPixels),
                       std::clamp(bounds.top, -maxPixels, maxPixels)};
    peer_->setBounds(Rect::at(origin, bounds.size()));
}

void Window::moveToPixel(Point origin)
{
    setPixelBounds(Rect::at(origin, pixelBounds().size()));
}

Rect Window::screenBounds() const
{
    return pixelBounds().translated(Container() ? Container()->peer().insideOnScreen() : Point{});
}

double Window::Left() const
{
    return inUnitOf(*this, pixelBounds().left);
}

double Window::Top() const
{
    return inUnitOf(*this, pixelBounds().top);
}

double Window::width() const
{
    return inUnitOf(*this, pixelBounds().width());
}

double Window::height() const
{
    return inUnitOf(*this, pixelBounds().height());
}

void Window::Move(double left, double top)
{
    moveToPixel({inPixels(*this, left), inPixels(*this, top)});
}

void Window::Move(double left, double top, double width, double height)
{
    setPixelBounds(Rect::at({inPixels(*this, left), inPixels(*this, top)},
                            {inPixels(*this, width), inPixels(*this, height)}));
}

bool Window::Visible() const
{
    return peer_->visible;
}

void Window::setVisible(bool visible)
{
    if (std::exchange(peer_->visible, visible) == visible)
        return;
    if (!visible)
        InputDispatcher::instance().withdraw(*this);
    // A control that has outlived its container must not turn up as a window of its own.
    peer_->widget().setVisible(visible && Container());
}

void Window::ZOrder()
{
    peer_->widget().raise();
}

void Window::SetFocus()
{
    QWidget& widget = peer_->widget();
    if (!widget.isWindow() && !widget.isVisibleTo(widget.window()))
        return;
    InputDispatcher::instance().setFocus(*this);
    if (widget.isWindow() && Visible())
        widget.activateWindow();
}

bool Window::hasFocus() const
{
    const Form* form = peer_->form();
    if (!form)
        return false;
    const Window* focused = FormPeer::of(*form).focus.get();
    return this == (focused ? focused : form);
}

void Window::SetCapture()
{
    if (peer_->showing())
        InputDispatcher::instance().setCapture(*this);
}

bool Window::hasCapture() const
{
    return InputDispatcher::instance().capture() == this;
}

void ReleaseCapture()
{
    InputDispatcher::instance().setCapture(nullptr);
}

Cursor Window::MousePointer() const
{
    return peer_->pointer;
}

void Window::setMousePointer(Cursor pointer)
{
    if (std::exchange(peer_->pointer, pointer) != pointer)
        peer_->applyCursor();
}

CursorResource Window::MouseIcon() const
{
    return peer_->icon;
}

void Window::setMouseIcon(CursorResource icon)
{
    if (std::exchange(peer_->icon, icon) != icon)
        peer_->applyCursor();
}

void Window::setShape(std::optional<Region> shape)
{
    if (shape == peer_->shape)
        return;
    peer_->shape = std::move(shape);
    peer_->applyShape();
}

const std::optional<Region>& Window::shape() const
{
    return peer_->shape;
}

} // namespace nelvox
