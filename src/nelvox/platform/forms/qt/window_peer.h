#pragma once

#include "nelvox/platform/forms/form.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvox {

/// A window's state, and the toolkit widget that shows it. The widget outlives its peer until the event
/// loop is reached, since the toolkit may be in the middle of an event for it.
class WindowPeer : public QObject {
public:
    WindowPeer(std::string windowName, std::unique_ptr<QWidget> widget);
    ~WindowPeer() override;

    /// The window that a widget shows or is a part of.
    [[nodiscard]] static Window* windowOf(const QWidget* widget);

    void attach(Window& window) { window_ = &window; }
    [[nodiscard]] Window& window() const { return *window_; }
    [[nodiscard]] QWidget& widget() const { return *widget_; }

    /// The form that the window is, or is on.
    [[nodiscard]] Form* form() const;
    [[nodiscard]] bool isWithin(const Window& outer) const;
    /// Whether it and all its containers are visible.
    [[nodiscard]] bool showing() const { return widget_->isVisible(); }

    void putInto(Canvas& canvas);

    [[nodiscard]] virtual Rect bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    /// Where the inside begins, within the widget and on the screen.
    [[nodiscard]] virtual Point insideOffset() const { return {}; }
    [[nodiscard]] Point insideOnScreen() const;

    void applyCursor();
    void applyShape();

    const std::string name;
    const WindowHandle handle;
    WeakRef<Form> parent;
    WeakRef<Canvas> container;
    bool visible = false;
    Cursor pointer = Cursor::Default;
    CursorResource icon = CursorResource::None;
    std::optional<Region> shape;

protected:
    /// The nearest size that a window can have.
    [[nodiscard]] static Size possibleSize(Size size);

    /// Runs `task` from the event loop with the window held alive, unless it is gone by then.
    void later(std::function<void()> task);

private:
    QWidget* widget_;
    Window* window_ = nullptr;
    Rect bounds_;
};

} // namespace nelvox
