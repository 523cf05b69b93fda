#pragma once

#include "nelvox/platform/graphics/geometry.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace nelvox {

class Form;

enum class MessageId {
    Destroy = 0x2,
    Size = 0x5,
    Activate = 0x6,   ///< The low word of `wParam` is 0 when the form becomes inactive.
    CopyData = 0x4A,  ///< With `data`.
    NcHitTest = 0x84, ///< `lParam` is a screen point, x in the low word; the result is a `HitArea`.
    NcPaint = 0x85,
    NcLButtonDown = 0xA1, ///< With `HitArea::Caption` as `wParam`, it starts a drag of the form.
    Sizing = 0x214,       ///< With `bounds`.
    Moving = 0x216,       ///< With `bounds`.
};

/// The mouse over a form's caption raises no event there, and a press drags the form.
enum class HitArea { Client = 1, Caption = 2 };

struct WindowMessage {
    MessageId uMsg{};
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;
    Rect bounds; ///< Where the form is going, in pixels of the screen.
    std::string_view data;
};

/// Two 16-bit numbers as one message parameter.
[[nodiscard]] constexpr std::int32_t packWords(int low, int high)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) << 16 |
                                     static_cast<std::uint16_t>(low));
}

using WindowProcedure = std::function<std::int32_t(Form&, const WindowMessage&)>;

} // namespace nelvox
