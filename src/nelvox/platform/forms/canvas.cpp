#include "nelvox/platform/forms/canvas.h"

#include "nelvox/platform/forms/qt/form_peer.h"
#include "nelvox/platform/forms/qt/input_dispatcher.h"
#include "nelvox/platform/graphics/display_scale.h"

namespace nelvox {

namespace {

constexpr Size firstControlSize{100, 100};

double twipsIn(Unit unit)
{
    switch (unit) {
    case Unit::Twips: return 1;
    case Unit::Points: return twipsPerPoint;
    case Unit::Pixels: return twipsPerPixel();
    }
    throw Error(ErrorCode::InvalidArgument, "scale mode");
}

} // namespace

Canvas::Canvas(std::unique_ptr<WindowPeer> peer) : Window(std::move(peer)) {}

DeviceContext& Canvas::hdc()
{
    return CanvasPeer::of(*this).context;
}

void Canvas::adopt(std::shared_ptr<Window> control)
{
    Form* form = peer().form();
    if (!form)
        throw Error(ErrorCode::ObjectNotSet, Name() + " is on no form");
    if (form->findControl(control->Name()))
        throw Error(ErrorCode::DuplicateKey, control->Name());

    control->peer().parent = *form;
    control->peer().putInto(*this);
    control->setPixelBounds(Rect::at({}, firstControlSize));
    FormPeer::of(*form).controls.push_back(std::move(control));
}

Unit Canvas::ScaleMode() const
{
    return CanvasPeer::of(*this).scaleMode;
}

void Canvas::setScaleMode(Unit unit)
{
    CanvasPeer::of(*this).scaleMode = unit;
}

double Canvas::ScaleX(double value, Unit from, Unit to)
{
    return from == to ? value : value * twipsIn(from) / twipsIn(to);
}

double Canvas::ScaleY(double value, Unit from, Unit to)
{
    return ScaleX(value, from, to);
}

MouseEvent Canvas::inPixels(MouseEvent event) const
{
    event.X = static_cast<float>(ScaleX(event.X, ScaleMode(), Unit::Pixels));
    event.Y = static_cast<float>(ScaleY(event.Y, ScaleMode(), Unit::Pixels));
    return event;
}

Size Canvas::clientSize() const
{
    return CanvasPeer::of(*this).insideSize();
}

double Canvas::ScaleWidth() const
{
    return ScaleX(clientSize().width, Unit::Pixels, ScaleMode());
}

double Canvas::ScaleHeight() const
{
    return ScaleY(clientSize().height, Unit::Pixels, ScaleMode());
}

Border Canvas::BorderStyle() const
{
    return CanvasPeer::of(*this).border();
}

void Canvas::setBorderStyle(Border border)
{
    const auto alive = keepAlive();
    CanvasPeer::of(*this).setBorder(border);
}

bool Canvas::AutoRedraw() const
{
    return CanvasPeer::of(*this).autoRedraw;
}

void Canvas::setAutoRedraw(bool autoRedraw)
{
    CanvasPeer::of(*this).autoRedraw = autoRedraw;
}

void Canvas::Refresh()
{
    CanvasPeer::of(*this).refresh();
}

Color Canvas::BackColor() const
{
    return CanvasPeer::of(*this).backColor;
}

void Canvas::setBackColor(Color color)
{
    CanvasPeer::of(*this).backColor = color;
    Cls();
}

void Canvas::Cls()
{
    hdc().fill(hdc().bounds(), BackColor());
}

PictureBox::PictureBox(std::string name) : Canvas(std::make_unique<CanvasPeer>(std::move(name))) {}

void PictureBox::beginDrag()
{
    InputDispatcher::instance().beginDrag(*this);
}

} // namespace nelvox
