#include "nelvox/chrome/title_bar.h"
#include "nelvox/core/surfaces.h"
#include "nelvox/core/trace.h"
#include "nelvox/platform/system/settings.h"

#include <utility>

namespace nelvox {

namespace {

constexpr std::string_view exitCommand = "[Exit]";
constexpr std::size_t longestWindowTitle = 254;

void tellHost(std::string_view command)
{
    gEngine->DisplayManager()->DoCommand(host::proxyVerb, std::string(command));
}

/// Whether the window in front is one of the title's own, going by its caption.
bool relativeInFront(const Form& form)
{
    const std::string title(firstCharacters(foregroundWindowTitle(), longestWindowTitle));
    if (!title.empty())
        Trace("ForegroundWindow=", title);
    return form.Caption().empty() || findIgnoringCase(title, form.Caption()) != std::string_view::npos;
}

Point screenPointOf(const WindowMessage& message)
{
    return {static_cast<std::int16_t>(LoWord(message.lParam)),
            static_cast<std::int16_t>(HiWord(message.lParam))};
}

} // namespace

void cEngingeTitlebar::listenTo(Form& form)
{
    using Bar = cEngingeTitlebar;
    hostEvents_.add(form.Activate, *this, &Bar::hostActivated);
    hostEvents_.add(form.Paint, *this, &Bar::DrawTitleBar);
    hostEvents_.add(form.Resize, *this, &Bar::DrawTitleBar);
    hostEvents_.add(form.MouseMove, *this, &Bar::hostMouseMove);
    hostEvents_.add(form.MouseDown, *this, &Bar::hostMouseDown);
    hostEvents_.add(form.MouseUp, *this, &Bar::hostMouseUp);
    hostEvents_.add(form.KeyDown, *this, &Bar::hostKeyDown);
    hostEvents_.add(form.QueryUnload, *this, &Bar::hostQueryUnload);
    // Not at the request, which the host may yet cancel.
    hostEvents_.add(form.Unload, *this, &Bar::releaseHost);
}

void cEngingeTitlebar::hostActivated()
{
    skipOnError([this] { SubclassWindow(*myHost_, share(*this)); });
    DrawTitleBar();
}

std::int32_t cEngingeTitlebar::WindowProc(Form& window, const WindowMessage& message)
{
    switch (message.uMsg) {
    case MessageId::Activate: followActivation(LoWord(message.wParam) != 0); break;
    case MessageId::Destroy: UnsubclassWindow(window); break;
    case MessageId::NcHitTest: return hitTest(window.screenToClient(screenPointOf(message)));
    case MessageId::NcPaint:
        if (needRedraw_)
            DrawTitleBar();
        break;
    default: break;
    }
    return 0;
}

void cEngingeTitlebar::followActivation(bool active)
{
    Trace("WM_ACTIVATE", "newState=", active, "needredraw=", needRedraw_);
    active_ = active || (myHost_->Name() == host::mainForm && relativeInFront(*myHost_));
    DrawTitleBar();
}

std::int32_t cEngingeTitlebar::hitTest(Point point)
{
    if (point.y > height_)
        return 0;
    if (HitTestButton(point) != Button::None)
        return static_cast<std::int32_t>(HitArea::Client);
    setHover(Button::None);
    return static_cast<std::int32_t>(HitArea::Caption);
}

void cEngingeTitlebar::setHover(Button button)
{
    if (button == hover_)
        return;
    showHoverLook(Look::Normal);
    hover_ = button;
    showHoverLook(Look::Hover);
}

void cEngingeTitlebar::showHoverLook(Look look)
{
    if (hover_ == Button::None)
        return;
    hoverLook_ = look;
    DrawButton(hover_);
    refreshIfPersistent(*myHost_);
}

void cEngingeTitlebar::hostMouseMove(const MouseEvent& event)
{
    if (event.Button == MouseButton::None)
        setHover(HitTestButton(myHost_->inPixels(event).point()));
}

void cEngingeTitlebar::hostMouseDown(const MouseEvent& /*event*/)
{
    showHoverLook(Look::Pressed);
}

void cEngingeTitlebar::hostMouseUp(const MouseEvent& /*event*/)
{
    if (!gEngine || !gEngine->stage())
        return;
    if (equalsIgnoringCase(gEngine->stage()->Tag, host::exitInProgress)) {
        tellHost("EXIT");
        return;
    }

    showHoverLook(Look::Hover);
    if (hover_ == Button::Close) {
        close();
    } else if (hover_ == Button::Minimize) {
        tellHost("[Minimize]");
        MinimizeButton.raise();
    }
}

void cEngingeTitlebar::close()
{
    if (const auto forms = componentForms(); !forms.empty()) {
        forms.back()->unload();
        return;
    }
    tellHost(exitCommand);
    CloseButton.raise();
}

void cEngingeTitlebar::hostKeyDown(const KeyEvent& event)
{
    if (event.Shift == Modifiers{.alt = true})
        HandleAltF4(event);
}

void cEngingeTitlebar::HandleAltF4(const KeyEvent& event)
{
    if (event.KeyCode == keys::f4 && event.Shift.alt)
        gEngine->ExecuteCommand(std::string(exitCommand), Nothing);
}

void cEngingeTitlebar::hostQueryUnload(const UnloadRequest& /*request*/)
{
    const Form& form = *myHost_;
    if (!gEngine || form.WindowState() == FormState::Minimized)
        return;
    const std::string position = numberText(form.Left()) + ',' + numberText(form.Top());
    // A position that cannot be stored must not keep the window from closing.
    skipOnError(
        [&] { SaveSetting(gEngine->settingsName(), settings::section, settings::windowPosition, position); });
}

void cEngingeTitlebar::releaseHost()
{
    hostEvents_.clear();
    Form* form = std::exchange(myHost_, nullptr).get();
    if (!form)
        return;
    if (UsingRegion)
        region_.setApplied(*form, false);
    UnsubclassWindow(*form);
}

} // namespace nelvox
