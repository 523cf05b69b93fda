#pragma once

#include "nelvox/platform/forms/form.h"

#include <chrono>
#include <functional>
#include <string_view>

// Real input. It is sent to a window's form, which must be showing, and from there finds its way as the
// user's would: to whatever lies on top at that point, or has the capture or the focus. Points are pixels
// of the window's inside, and may lie outside it. Each call returns once its consequences are handled.
namespace nelvox::test {

void moveMouse(Window& window, Point at, Modifiers modifiers = {});
/// Takes the pointer out of the window's form.
void leaveWindow(Window& window);

/// These first move the pointer to the point, unless it is there.
void press(Window& window, Point at, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
void release(Window& window, Point at, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
void click(Window& window, Point at, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
void doubleClick(Window& window, Point at);
/// Presses at `from`, moves the pointer by `distance` on the screen, and releases.
void drag(Window& window, Point from, Point distance);

/// One key by its virtual-key code, without key presses for the modifiers themselves.
void pressKey(Window& window, int keyCode, Modifiers modifiers = {});
void typeText(Window& window, std::string_view text);

/// What the window manager's close button does.
void closeWindow(Form& form);
/// Makes it the active window.
void activate(Form& form);

/// Handles events until those that they cause have been handled too.
void settle();
/// Handles events until the condition holds, and answers whether it did in time.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds patience = std::chrono::seconds(10));

} // namespace nelvox::test
