#include "nelvox/core/mouse_router.h"

#include "nelvox/platform/forms/canvas.h"

#include <utility>

namespace nelvox {

namespace {

constexpr Point afterMove{0, 9};
constexpr Point afterButton{0, 0};

using MouseMember = bool (UIObject::*)(const MouseEvent&);

/// Whether the object took the event; nothing if it failed.
std::optional<bool> offer(UIObject& object, MouseMember member, const MouseEvent& event)
{
    return skipOnError([&] { return (object.*member)(event); });
}

auto taking(MouseMember member, const MouseEvent& event)
{
    return [member, event](UIObject& object) { return offer(object, member, event).value_or(false); };
}

} // namespace

void MouseRouter::move(const Canvas& source, MouseEvent& event)
{
    const auto takes = taking(&UIObject::MouseMove, source.inPixels(event));
    if (const auto hovered = hoverWidget(); hovered && takes(*hovered))
        return;

    hoverWidget_.reset();
    objects_.topmost([&](UIObject& object) {
        if (takes(object) && rules_.moves == MouseRules::Moves::HoverFirst)
            hoverWidget_ = share(object);
        return false;
    });
    writeBack(event, afterMove);
}

std::shared_ptr<UIObject> MouseRouter::press(const Canvas& source, MouseEvent& event)
{
    pressedWidget_.reset();
    auto taker = objects_.topmost(taking(&UIObject::MouseDown, source.inPixels(event)));
    pressedWidget_ = taker;
    writeBack(event, afterButton);
    return taker;
}

std::shared_ptr<UIObject> MouseRouter::release(const Canvas& source, MouseEvent& event)
{
    const MouseEvent inPixels = source.inPixels(event);
    if (auto pressed = std::exchange(pressedWidget_, {}).lock()) {
        const bool onFailure = rules_.failedRelease == MouseRules::FailedRelease::Taken;
        if (offer(*pressed, &UIObject::MouseUp, inPixels).value_or(onFailure))
            return pressed;
    }

    objects_.topmost(taking(&UIObject::MouseUp, inPixels));
    writeBack(event, afterButton);
    return nullptr;
}

void MouseRouter::reset()
{
    pressedWidget_.reset();
    hoverWidget_.reset();
}

void MouseRouter::writeBack(MouseEvent& event, Point point) const
{
    if (rules_.coordinates == MouseRules::Coordinates::Kept)
        return;
    event.X = static_cast<float>(point.x);
    event.Y = static_cast<float>(point.y);
}

} // namespace nelvox
