#include "nelvox/platform/forms/qt/input_dispatcher.h"

#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/forms/controls.h"
#include "nelvox/platform/forms/qt/convert.h"
#include "nelvox/platform/forms/qt/form_peer.h"
#include "nelvox/platform/forms/qt/key_codes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace nelvox {

namespace {

constexpr Point outsideEveryCanvas{-1, -1};

MouseButton firstOf(Qt::MouseButtons buttons)
{
    if (buttons.testFlag(Qt::LeftButton))
        return MouseButton::Left;
    if (buttons.testFlag(Qt::RightButton))
        return MouseButton::Right;
    return buttons.testFlag(Qt::MiddleButton) ? MouseButton::Middle : MouseButton::None;
}

Modifiers modifiersOf(Qt::KeyboardModifiers held)
{
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
            held.testFlag(Qt::AltModifier)};
}

Point pixelAt(QPointF position)
{
    return {qFloor(position.x()), qFloor(position.y())};
}

float inScaleOf(const Canvas& canvas, int pixels)
{
    return static_cast<float>(Canvas::ScaleX(pixels, Unit::Pixels, canvas.ScaleMode()));
}

bool isInside(const Canvas& canvas, Point point)
{
    return Rect::at({}, canvas.clientSize()).contains(point);
}

WeakRef<Canvas> asCanvas(Window* window)
{
    auto* canvas = dynamic_cast<Canvas*>(window);
    return canvas ? WeakRef(*canvas) : nullptr;
}

bool isTextControl(const Window* window)
{
    return dynamic_cast<const TextControl*>(window) != nullptr;
}

std::vector<std::shared_ptr<Window>> tabStops(const Form& form)
{
    auto stops = form.Controls();
    std::erase_if(stops,
                  [](const auto& stop) { return !isTextControl(stop.get()) || !stop->peer().showing(); });
    return stops;
}

} // namespace

InputDispatcher& InputDispatcher::instance()
{
    // Never destroyed, as a form in a static variable needs it to the very end.
    static auto& dispatcher = *new InputDispatcher;
    return dispatcher;
}

bool InputDispatcher::dispatch(Form& form, QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return mouse(form, static_cast<QMouseEvent&>(event));
    case QEvent::KeyPress: return key(form, static_cast<QKeyEvent&>(event));
    case QEvent::Leave: leaveForm(form); return false;
    // The release will never come to a form that a modal window blocks.
    case QEvent::WindowBlocked: abandonPress(); return false;
    default: return false;
    }
}

bool InputDispatcher::mouse(Form& form, const QMouseEvent& event)
{
    const MouseButton heldBefore = pointer_.held;
    pointer_ = {form.peer().insideOnScreen() + pixelAt(event.position()), pixelAt(event.globalPosition()),
                firstOf(event.buttons()), modifiersOf(event.modifiers())};

    if (event.type() == QEvent::MouseMove) {
        // The window manager can take a release for itself.
        if (heldBefore != MouseButton::None && pointer_.held == MouseButton::None)
            abandonPress();
        move(form);
        // The toolkit follows the pointer too, to show the right cursor.
        return false;
    }

    const MouseButton button = firstOf(event.button());
    if (button == MouseButton::None)
        return true;
    if (event.type() == QEvent::MouseButtonRelease)
        return release(form, button);
    return event.type() == QEvent::MouseButtonPress ? press(form, button) : doubleClick();
}

void InputDispatcher::move(Form& form)
{
    if (drag_) {
        if (drag_->canvas)
            drag_->canvas->moveToPixel(drag_->home + pointer_.absolute - drag_->grabbedAt);
        return;
    }
    const WeakRef<Canvas> target = asCanvas(capture_ ? capture_.get() : windowUnderPointer(form));
    hover(target);
    if (target)
        raiseMouse(*target, target->MouseMove, pointer_.held, pointerIn(*target));
}

bool InputDispatcher::press(Form& form, MouseButton button)
{
    if (drag_)
        return true;
    Window* target = capture_ ? capture_.get() : windowUnderPointer(form);
    if (!target) {
        if (button == MouseButton::Left && overCaption(form))
            FormPeer::of(form).notify(
                {MessageId::NcLButtonDown, static_cast<std::int32_t>(HitArea::Caption)});
        return true;
    }

    const auto alive = target->keepAlive();
    capture_ = *target;
    pressed_ = asCanvas(target);
    // The buttons that are drawn on a dialog must not take the caret from its text box.
    if (target->Container())
        setFocus(*target);
    Canvas* canvas = pressed_.get();
    if (canvas)
        raiseMouse(*canvas, canvas->MouseDown, button, pointerIn(*canvas));
    raiseLostFocus();
    return canvas != nullptr;
}

bool InputDispatcher::doubleClick()
{
    if (!pressed_)
        return !isTextControl(capture_.get());
    const auto alive = pressed_->keepAlive();
    pressed_->DblClick.raise();
    return true;
}

bool InputDispatcher::release(Form& form, MouseButton button)
{
    const bool lastButton = pointer_.held == MouseButton::None;
    if (drag_) {
        if (lastButton)
            drop();
        return true;
    }

    // A release whose press was abandoned belongs to nobody.
    const WeakRef<Canvas> target =
        asCanvas(pressed_ && !capture_ ? windowUnderPointer(form) : capture_.get());
    const bool clicked = target && target.get() == pressed_.get() && isInside(*target, pointerIn(*target));
    if (lastButton)
        abandonPress();
    if (!target)
        return false;

    const auto alive = target->keepAlive();
    raiseMouse(*target, target->MouseUp, button, pointerIn(*target));
    const Form* home = target ? target->peer().form() : nullptr;
    if (clicked && home && home->loaded())
        target->Click.raise();
    if (!capture_ && hovered_.get() == target.get() && windowUnderPointer(form) != target.get())
        hover(nullptr);
    return true;
}

void InputDispatcher::leaveForm(Form& form)
{
    if (!pressed_ && hovered_ && hovered_->peer().isWithin(form))
        hover(nullptr);
}

void InputDispatcher::hover(WeakRef<Canvas> canvas)
{
    const WeakRef<Canvas> left = std::exchange(hovered_, canvas);
    if (!left || left.get() == canvas.get() || !left->peer().showing())
        return;
    // Where something covers the canvas, the true point would light up what is hidden there.
    const Point at = pointerIn(*left);
    raiseMouse(*left, left->MouseMove, MouseButton::None, isInside(*left, at) ? outsideEveryCanvas : at);
}

void InputDispatcher::abandonPress()
{
    capture_.reset();
    pressed_.reset();
    const auto drag = std::exchange(drag_, std::nullopt);
    if (drag && drag->canvas && drag->canvas->Container())
        drag->canvas->moveToPixel(drag->home);
}

void InputDispatcher::beginDrag(Canvas& canvas)
{
    if (pointer_.held == MouseButton::None || !canvas.peer().showing())
        return;
    abandonPress();
    drag_ = Drag{canvas, canvas.pixelBounds().origin(), pointer_.absolute};
}

void InputDispatcher::drop()
{
    const WeakRef<Canvas> box = drag_ ? drag_->canvas : nullptr;
    abandonPress();
    if (!box || !box->Container())
        return;
    Canvas& container = *box->Container();
    const auto alive = std::pair(box->keepAlive(), container.keepAlive());
    const Point at = pointerIn(container);
    container.DragDrop.raise({*box, inScaleOf(container, at.x), inScaleOf(container, at.y)});
}

Window* InputDispatcher::windowUnderPointer(Form& form) const
{
    const Point at = pointerIn(form);
    if (!isInside(form, at) || (form.shape() && !form.shape()->contains(at)))
        return nullptr;
    if (Window* control = WindowPeer::windowOf(form.peer().widget().childAt(toQt(at))))
        return control;
    return overCaption(form) ? nullptr : &form;
}

bool InputDispatcher::overCaption(Form& form) const
{
    const Point at = pointer_.onScreen;
    return FormPeer::of(form).notify({.uMsg = MessageId::NcHitTest, .lParam = packWords(at.x, at.y)}) ==
           static_cast<std::int32_t>(HitArea::Caption);
}

Point InputDispatcher::pointerIn(const Canvas& canvas) const
{
    return pointer_.onScreen - canvas.peer().insideOnScreen();
}

void InputDispatcher::raiseMouse(Canvas& canvas, Event<MouseEvent&>& event, MouseButton button,
                                 Point at) const
{
    const auto alive = canvas.keepAlive();
    MouseEvent mouse{button, pointer_.modifiers, inScaleOf(canvas, at.x), inScaleOf(canvas, at.y)};
    event.raise(mouse);
}

bool InputDispatcher::key(Form& form, const QKeyEvent& event)
{
    const FormPeer& peer = FormPeer::of(form);
    Window& focused = peer.focus ? *peer.focus : form;
    const auto alive = focused.keepAlive();
    std::vector<WeakRef<Window>> receivers{focused};
    if (peer.keyPreview && &focused != &form)
        receivers.insert(receivers.begin(), form);

    const int code = virtualKeyCode(event.key(), event.modifiers());
    KeyEvent down{code, modifiersOf(event.modifiers())};
    for (const auto& receiver : receivers) {
        if (down.KeyCode != 0 && receiver && receiver->peer().showing())
            receiver->KeyDown.raise(down);
    }

    const char32_t typed = down.Shift.alt ? 0 : event.text().toUcs4().value(0);
    char32_t character = typed;
    for (const auto& receiver : receivers) {
        if (character != 0 && receiver && receiver->peer().showing())
            receiver->KeyPress.raise(character);
    }

    const bool untouched = peer.focus.get() == &focused && down.KeyCode == code && character == typed;
    // A text box would type the letter of an Alt shortcut.
    if (!untouched || !isTextControl(&focused) || down.Shift.alt)
        return true;
    if (code == keys::tab)
        focusNextControl(form);
    return code == keys::tab;
}

void InputDispatcher::setFocus(Window& window)
{
    Form* form = window.peer().form();
    if (!form)
        return;
    const WeakRef<Window> before = std::exchange(FormPeer::of(*form).focus, window);
    window.peer().widget().setFocus();
    if (before && before.get() != &window)
        noteLostFocus(*before);
}

void InputDispatcher::focusFirstControl(Form& form)
{
    if (!FormPeer::of(form).focus)
        focusNextControl(form);
}

void InputDispatcher::focusNextControl(Form& form)
{
    const auto stops = tabStops(form);
    const auto current = std::ranges::find_if(stops, &Window::hasFocus);
    if (!stops.empty())
        setFocus(stops.end() - current > 1 ? *current[1] : *stops.front());
}

void InputDispatcher::formActivated(Form& form)
{
    const WeakRef<Form> before = std::exchange(activeForm_, form);
    if (before && before.get() != &form && FormPeer::of(*before).focus) {
        Window& focused = *FormPeer::of(*before).focus;
        const auto alive = focused.keepAlive();
        focused.LostFocus.raise();
    }
}

void InputDispatcher::withdraw(Window& window)
{
    const auto goesWithIt = [&](const auto& other) { return other && other->peer().isWithin(window); };
    if (goesWithIt(pressed_) || (drag_ && goesWithIt(drag_->canvas)))
        abandonPress();
    if (goesWithIt(capture_))
        capture_.reset();
    if (window.parent() && window.Container() && goesWithIt(FormPeer::of(*window.parent()).focus))
        setFocus(*window.Container());
}

void InputDispatcher::noteLostFocus(Window& window)
{
    lostFocus_.emplace_back(window);
    callLater([this] { raiseLostFocus(); });
}

void InputDispatcher::raiseLostFocus()
{
    for (const auto& window : std::exchange(lostFocus_, {})) {
        // A box that was hidden and at once shown again, for another pop-up, has lost nothing.
        if (!window || window->hasFocus())
            continue;
        const auto alive = window->keepAlive();
        window->LostFocus.raise();
    }
}

} // namespace nelvox
