#pragma once

#include "nelvox/platform/forms/form.h"

#include <cstdint>
#include <memory>

// Lets an object take over a form's window messages.
namespace nelvox {

class WindowHookOwner : public virtual Object {
public:
    /// An answer of 0 passes the message on to the form's own procedure. It may unhook the window.
    virtual std::int32_t WindowProc(Form& window, const WindowMessage& message) = 0;
};

/// A window is hooked once, and keeps its first owner alive until it is unhooked.
void SubclassWindow(Form& form, std::shared_ptr<WindowHookOwner> owner);
void UnsubclassWindow(Form& form);

/// The procedure of a hooked window. An owner that fails is traced, and has not handled the message.
std::int32_t TitlebarWndProc(Form& window, const WindowMessage& message);

/// Sizes the form so that its inside is that many pixels, whatever its frame.
void SetClientSize(Form& form, int width, int height);

[[nodiscard]] constexpr int LoWord(std::int32_t value)
{
    return static_cast<std::uint16_t>(value);
}

[[nodiscard]] constexpr int HiWord(std::int32_t value)
{
    return static_cast<std::uint16_t>(value >> 16);
}

} // namespace nelvox
