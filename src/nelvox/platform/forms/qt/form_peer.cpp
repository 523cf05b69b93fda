#include "nelvox/platform/forms/qt/form_peer.h"

#include "nelvox/platform/forms/qt/convert.h"
#include "nelvox/platform/forms/qt/guarded.h"
#include "nelvox/platform/forms/qt/input_dispatcher.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWindow>

#include <utility>

namespace nelvox {

namespace {

// The toolkit keeps a picture of the whole window, so an absurd size in a title would claim gigabytes.
constexpr QSize largestWindow(4096, 4096);

std::int32_t defaultProcedure(Form& form, const WindowMessage& message)
{
    if (message.uMsg == MessageId::NcHitTest)
        return static_cast<std::int32_t>(HitArea::Client);
    if (message.uMsg == MessageId::NcLButtonDown && message.wParam == static_cast<int>(HitArea::Caption))
        InputDispatcher::instance().beginDrag(form);
    return 0;
}

} // namespace

FormPeer::FormPeer(std::string windowName, FormOwner formOwner)
    : CanvasPeer(std::move(windowName)), owner(formOwner), procedure(defaultProcedure)
{
    widget().setWindowFlags(wantedFlags());
}

Size FormPeer::frameSize() const
{
    const QSize frame = widget().frameSize() - widget().size();
    return border() == Border::None ? Size{} : Size{frame.width(), frame.height()};
}

Rect FormPeer::bounds() const
{
    const Size frame = frameSize();
    return Rect::at(fromQt(widget().pos()),
                    {insideSize().width + frame.width, insideSize().height + frame.height});
}

void FormPeer::setBounds(const Rect& bounds)
{
    const Size frame = frameSize();
    const Size inside = possibleSize({bounds.width() - frame.width, bounds.height() - frame.height});
    const bool resized = inside != insideSize();

    if (resized)
        notify({.uMsg = MessageId::Sizing, .bounds = bounds});
    announceMove(bounds);
    widget().setFixedSize(toQt(inside).boundedTo(largestWindow).expandedTo({1, 1}));
    widget().move(toQt(bounds.origin()));
    resizeInside(inside);
    if (resized)
        notify({.uMsg = MessageId::Size, .lParam = packWords(inside.width, inside.height)});
}

void FormPeer::announceMove(const Rect& bounds)
{
    if (std::exchange(announcedOrigin_, bounds.origin()) != bounds.origin())
        notify({.uMsg = MessageId::Moving, .bounds = bounds});
}

Qt::WindowFlags FormPeer::wantedFlags() const
{
    if (overlay_) {
        // A window manager would put it into a frame of its own, which takes the mouse.
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
               Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint;
    }
    const Qt::WindowFlags kind = modalLoop_ ? Qt::Dialog : Qt::Window;
    const Qt::WindowFlags frame = border() == Border::None ? Qt::FramelessWindowHint : Qt::WindowTitleHint;
    return kind | frame | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void FormPeer::applyBorder()
{
    // A hidden form gets its flags when it is shown. One that is showing changes in place, because a window
    // manager may lose a window that is withdrawn and at once mapped again.
    if (!visible)
        return;
    widget().overrideWindowFlags(wantedFlags());
    widget().windowHandle()->setFlags(wantedFlags());
}

void FormPeer::createWindow()
{
    const QPoint origin = widget().pos();
    // Shown again before the display has taken its focus away, the same window would never count as active.
    if (QWindow* stale = widget().windowHandle(); stale && stale == QApplication::focusWindow())
        stale->destroy();
    widget().setWindowFlags(wantedFlags());
    widget().move(origin);
    widget().setWindowModality(modalLoop_ ? Qt::ApplicationModal : Qt::NonModal);
    widget().createWinId();
    widget().windowHandle()->installEventFilter(this);
}

void FormPeer::show()
{
    visible = true;
    createWindow();
    widget().show();
    if (overlay_)
        return;
    widget().activateWindow();
    InputDispatcher::instance().focusFirstControl(self());
    activateRaised_ = true;
    self().Activate.raise();
}

void FormPeer::hide()
{
    visible = false;
    InputDispatcher::instance().withdraw(self());
    widget().hide();
    if (modalLoop_)
        modalLoop_->exit();
}

void FormPeer::runModal(Form& over)
{
    if (modalLoop_)
        throw Error(ErrorCode::InvalidArgument, name + " is being shown modally already");

    const WeakRef<Form> below = over;
    self().Hide();
    QEventLoop loop;
    const QScopedValueRollback modal(modalLoop_, &loop);
    createWindow();
    if (below && below.get() != &self())
        widget().windowHandle()->setTransientParent(below->peer().widget().windowHandle());

    self().Show();
    if (visible)
        loop.exec(QEventLoop::DialogExec);
    self().Hide();

    if (below && below->Visible() && below->WindowState() == FormState::Normal)
        below->peer().widget().activateWindow();
}

void FormPeer::setOverlay(QImage image, double opacity)
{
    const bool first = !overlay_;
    overlay_ = std::move(image);
    overlayOpacity_ = opacity;
    widget().update();
    if (!first)
        return;

    widget().setAttribute(Qt::WA_OpaquePaintEvent, false);
    widget().setAttribute(Qt::WA_TranslucentBackground);
    widget().setAttribute(Qt::WA_ShowWithoutActivating);
    // Only a new window can get an alpha channel.
    if (QWindow* existing = widget().windowHandle()) {
        widget().hide();
        existing->destroy();
        QSurfaceFormat format = existing->requestedFormat();
        format.setAlphaBufferSize(8);
        existing->setFormat(format);
    }
    if (visible)
        show();
}

void FormPeer::setKeyColor(Color key)
{
    keyColor_ = key;
    present(widget().rect());
}

void FormPeer::present(const QRegion& area)
{
    CanvasPeer::present(area);
    if (!keyColor_ || std::exchange(keyShapeDue_, true))
        return;
    later([this, key = *keyColor_] {
        keyShapeDue_ = false;
        self().setShape(Region::withoutColor(context.pixels(), keyColor_.value_or(key)));
    });
}

void FormPeer::paint(QPainter& painter, const QRegion& area)
{
    if (!overlay_) {
        CanvasPeer::paint(painter, area);
        return;
    }
    painter.setOpacity(overlayOpacity_);
    painter.drawImage(0, 0, *overlay_);
}

std::int32_t FormPeer::send(const WindowMessage& message)
{
    // Copies, since whoever is called may replace the procedure or detach a listener.
    const WindowProcedure current = procedure;
    std::vector<Listener> interested = listeners;
    std::erase_if(interested,
                  [&](const Listener& entry) { return entry.message != message.uMsg || !entry.object; });
    const auto tell = [&](ISubclass& listener) {
        const auto alive = listener.keepAlive();
        return listener.WindowProc(handle, message);
    };

    for (const Listener& entry : interested) {
        if (entry.object->MsgResponse() == MessageResponse::Consume)
            return tell(*entry.object);
    }
    const std::int32_t answer = current ? current(self(), message) : 0;
    for (const Listener& entry : interested) {
        if (entry.object)
            tell(*entry.object);
    }
    return answer;
}

std::int32_t FormPeer::notify(const WindowMessage& message)
{
    std::int32_t answer = 0;
    guarded([&] { answer = send(message); });
    return answer;
}

void FormPeer::followActivation()
{
    const bool active = QApplication::activeWindow() == &widget();
    if (!loaded || std::exchange(active_, active) == active)
        return;

    if (active)
        InputDispatcher::instance().formActivated(self());
    notify({.uMsg = MessageId::Activate, .wParam = active ? 1 : 0});
    // Showing the form has raised Activate for the activation that follows it.
    if (!std::exchange(activateRaised_, false) && active)
        self().Activate.raise();
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget().windowHandle()) {
        const auto alive = window().keepAlive();
        bool taken = true;
        guarded([&] { taken = handleWindowEvent(*event); });
        return taken;
    }

    if (event->type() == QEvent::ActivationChange)
        later([this] { followActivation(); });
    else if (event->type() == QEvent::Move && event->spontaneous())
        later([this] { announceMove(bounds()); });
    return CanvasPeer::eventFilter(watched, event);
}

bool FormPeer::handleWindowEvent(QEvent& event)
{
    switch (event.type()) {
    case QEvent::Close:
        event.ignore();
        self().unload(UnloadRequest::Cause::User);
        return true;
    case QEvent::Expose:
        if (widget().windowHandle()->isExposed())
            later([this] { notify({.uMsg = MessageId::NcPaint}); });
        return false;
    default: return InputDispatcher::instance().dispatch(self(), event);
    }
}

} // namespace nelvox
