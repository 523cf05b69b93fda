#pragma once

#include "nelvox/core/widget_list.h"

#include <memory>

namespace nelvox {

class Canvas;

/// Where containers differ in how they route the mouse.
struct MouseRules {
    enum class Moves {
        HoverFirst, ///< The object that took the last move is asked first, and may keep it from the rest.
        ToAll,
    };
    enum class Coordinates {
        /// After a pass over the list, later receivers of the event see (0, 0), or (0, 9) for a move.
        WrittenBack,
        Kept,
    };
    /// What it means when the pressed object fails on the release.
    enum class FailedRelease { NotTaken, Taken };

    Moves moves = Moves::HoverFirst;
    Coordinates coordinates = Coordinates::WrittenBack;
    FailedRelease failedRelease = FailedRelease::NotTaken;
};

/// Offers a canvas's mouse events to the objects of a list, topmost first and in pixels. An object that
/// fails has not taken the event. The caller holds the owner of the router and the list alive meanwhile.
class MouseRouter {
public:
    explicit MouseRouter(const WidgetList& objects, MouseRules rules = {}) : objects_(objects), rules_(rules)
    {}

    void move(const Canvas& source, MouseEvent& event);
    /// Returns the object that took the press, if any.
    std::shared_ptr<UIObject> press(const Canvas& source, MouseEvent& event);
    /// Returns the object that was clicked: the one that took the press, if it took the release too.
    std::shared_ptr<UIObject> release(const Canvas& source, MouseEvent& event);

    [[nodiscard]] std::shared_ptr<UIObject> pressedWidget() const { return pressedWidget_.lock(); }
    [[nodiscard]] std::shared_ptr<UIObject> hoverWidget() const { return hoverWidget_.lock(); }

    /// Forgets both.
    void reset();

private:
    void writeBack(MouseEvent& event, Point point) const;

    const WidgetList& objects_;
    MouseRules rules_;
    std::weak_ptr<UIObject> pressedWidget_;
    std::weak_ptr<UIObject> hoverWidget_;
};

} // namespace nelvox
