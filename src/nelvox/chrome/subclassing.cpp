#include "nelvox/chrome/subclassing.h"

#include "nelvox/core/trace.h"

#include <map>
#include <utility>

namespace nelvox {

namespace {

struct Hook {
    std::shared_ptr<WindowHookOwner> owner;
    WindowProcedure previous;
};

std::map<WindowHandle, Hook>& hooks()
{
    // Never destroyed, as a form in a static variable is unhooked at the very end.
    static auto& table = *new std::map<WindowHandle, Hook>;
    return table;
}

std::int32_t askOwner(WindowHookOwner& owner, Form& window, const WindowMessage& message)
{
    try {
        return owner.WindowProc(window, message);
    } catch (const Error& error) {
        Trace("Error during WindowProc = ", error.number(), error.description());
        return 0;
    }
}

} // namespace

void SubclassWindow(Form& form, std::shared_ptr<WindowHookOwner> owner)
{
    Trace("Subclassing ", form.hwnd());
    if (owner && !hooks().contains(form.hwnd()))
        hooks()[form.hwnd()] = {std::move(owner), form.setWindowProcedure(TitlebarWndProc)};
}

void UnsubclassWindow(Form& form)
{
    auto hook = hooks().extract(form.hwnd());
    if (!hook)
        return;
    Trace("Unsubclassing ", form.hwnd());
    form.setWindowProcedure(std::move(hook.mapped().previous));
}

std::int32_t TitlebarWndProc(Form& window, const WindowMessage& message)
{
    const auto found = hooks().find(window.hwnd());
    if (found == hooks().end())
        return 0;

    // A copy, since the owner may unhook the window.
    const Hook hook = found->second;
    if (const std::int32_t answer = askOwner(*hook.owner, window, message))
        return answer;
    return hook.previous ? hook.previous(window, message) : 0;
}

void SetClientSize(Form& form, int width, int height)
{
    const Rect outer = form.pixelBounds();
    const Size inside = form.clientSize();
    form.setPixelBounds(Rect::at(
        outer.origin(), {width + outer.width() - inside.width, height + outer.height() - inside.height}));
}

} // namespace nelvox
