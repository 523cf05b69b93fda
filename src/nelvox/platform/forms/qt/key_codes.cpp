#include "nelvox/platform/forms/qt/key_codes.h"

#include "nelvox/platform/forms/input.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace nelvox {

namespace {

constexpr auto namedKeys = std::to_array<std::pair<int, int>>({
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, keys::tab},
    {Qt::Key_Backtab, keys::tab},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, keys::enter},
    {Qt::Key_Enter, keys::enter},
    {Qt::Key_Shift, keys::shift},
    {Qt::Key_Control, keys::control},
    {Qt::Key_Alt, keys::alt},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, keys::escape},
    {Qt::Key_Space, keys::space},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, keys::left},
    {Qt::Key_Up, keys::up},
    {Qt::Key_Right, keys::right},
    {Qt::Key_Down, keys::down},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
});

/// Keys with consecutive codes, by the characters on them. A blank stands for a code without a key.
struct KeyRow {
    std::string_view characters;
    int firstCode;

    [[nodiscard]] int codeOf(int key) const
    {
        const auto place =
            key > ' ' && key <= '~' ? characters.find(static_cast<char>(key)) : characters.npos;
        return place == characters.npos ? 0 : firstCode + static_cast<int>(place);
    }
};

constexpr KeyRow keypad{"0123456789*+ -./", 96};

constexpr auto mainRows = std::to_array<KeyRow>({
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 'A'},
    {"0123456789", '0'},
    {")!@#$%^&*(", '0'},
    {";=,-./`", 186},
    {":+<_>?~", 186},
    {"[\\]'", 219},
    {"{|}\"", 219},
});

} // namespace

int virtualKeyCode(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return keys::f1 + (key - Qt::Key_F1);
    if (modifiers.testFlag(Qt::KeypadModifier) && keypad.codeOf(key) != 0)
        return keypad.codeOf(key);
    for (const KeyRow& row : mainRows) {
        if (const int code = row.codeOf(key))
            return code;
    }
    const auto named = std::ranges::find(namedKeys, key, &std::pair<int, int>::first);
    return named == namedKeys.end() ? 0 : named->second;
}

} // namespace nelvox
