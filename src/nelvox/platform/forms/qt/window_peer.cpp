#include "nelvox/platform/forms/qt/window_peer.h"

#include "nelvox/platform/forms/qt/convert.h"
#include "nelvox/platform/forms/qt/guarded.h"

#include <QApplication>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace nelvox {

namespace {

constexpr auto peerProperty = "nelvoxPeer";

WindowHandle newHandle()
{
    static WindowHandle last = 0;
    return ++last;
}

QRegion maskOf(const Region& region)
{
    // To the toolkit an empty mask is no mask, so this one lies beside the window instead.
    if (region.empty())
        return {-1, -1, 1, 1};

    std::vector<QRect> rectangles;
    rectangles.reserve(region.rectangles().size());
    for (const Rect& rectangle : region.rectangles())
        rectangles.push_back(toQt(rectangle));
    QRegion mask;
    mask.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
    return mask;
}

} // namespace

WindowPeer::WindowPeer(std::string windowName, std::unique_ptr<QWidget> widget)
    : name(std::move(windowName)), handle(newHandle()), widget_(widget.release())
{
    widget_->setProperty(peerProperty, QVariant::fromValue<void*>(this));
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->setContextMenuPolicy(Qt::PreventContextMenu);
    widget_->setAttribute(Qt::WA_NoMousePropagation);
    widget_->hide();
}

WindowPeer::~WindowPeer()
{
    // A window in a static variable may outlive the application, and then nothing is left to tidy.
    if (!QApplication::instance())
        return;

    widget_->removeEventFilter(this);
    widget_->setProperty(peerProperty, {});
    widget_->hide();
    // A control that is still held elsewhere keeps its widget.
    for (QWidget* child : widget_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(peerProperty).isValid())
            child->setParent(nullptr);
    }
    widget_->deleteLater();
}

Window* WindowPeer::windowOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* peer = static_cast<WindowPeer*>(widget->property(peerProperty).value<void*>()))
            return peer->window_;
    }
    return nullptr;
}

Form* WindowPeer::form() const
{
    return parent ? parent.get() : dynamic_cast<Form*>(window_);
}

bool WindowPeer::isWithin(const Window& outer) const
{
    return window_ == &outer || (container && container->peer().isWithin(outer));
}

void WindowPeer::putInto(Canvas& canvas)
{
    container = canvas;
    widget_->setParent(&canvas.peer().widget());
    widget_->setVisible(visible);
}

void WindowPeer::setBounds(const Rect& bounds)
{
    bounds_ = Rect::at(bounds.origin(), possibleSize(bounds.size()));
    widget_->setGeometry(toQt(bounds_.translated(container ? container->peer().insideOffset() : Point{})));
}

Point WindowPeer::insideOnScreen() const
{
    if (container)
        return container->peer().insideOnScreen() + bounds_.origin() + insideOffset();
    return fromQt(widget_->geometry().topLeft());
}

void WindowPeer::applyCursor()
{
    if (pointer == Cursor::Hourglass)
        widget_->setCursor(Qt::WaitCursor);
    else if (pointer == Cursor::Custom && icon == CursorResource::Hand)
        widget_->setCursor(Qt::PointingHandCursor);
    else
        widget_->unsetCursor();
}

void WindowPeer::applyShape()
{
    widget_->setMask(shape ? maskOf(*shape) : QRegion());
}

Size WindowPeer::possibleSize(Size size)
{
    return {std::clamp(size.width, 0, maxPixels), std::clamp(size.height, 0, maxPixels)};
}

void WindowPeer::later(std::function<void()> task)
{
    const auto run = [this, task = std::move(task)] {
        const auto alive = window_->keepAlive();
        guarded(task);
    };
    QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
}

} // namespace nelvox
