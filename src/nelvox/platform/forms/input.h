#pragma once

#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/graphics/geometry.h"

namespace nelvox {

/// On a move, where several may be held, the first of these that is.
enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 4 };

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    friend bool operator==(Modifiers, Modifiers) = default;
};

struct MouseEvent {
    MouseButton Button = MouseButton::None;
    Modifiers Shift;
    /// In the scale mode of the canvas that raises the event. Widgets are handed pixels.
    float X = 0;
    float Y = 0;

    [[nodiscard]] Point point() const { return {roundToPixels(X), roundToPixels(Y)}; }
};

/// Virtual-key codes. The code of a letter or digit key is that of its capital letter or its digit.
namespace keys {
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int shift = 16;
inline constexpr int control = 17;
inline constexpr int alt = 18;
inline constexpr int escape = 27;
inline constexpr int space = 32;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int f1 = 112;
inline constexpr int f4 = 115;
} // namespace keys

struct KeyEvent {
    /// A receiver that changes it keeps the control from acting on the key.
    int KeyCode = 0;
    Modifiers Shift;
};

enum class Cursor {
    Default = 0,
    Hourglass = 11,
    Custom = 99, ///< The window's mouse icon.
};

/// The library's own cursors, by resource number.
enum class CursorResource { None = 0, Hand = 60 };

} // namespace nelvox
