#pragma once

#include <Qt>

namespace nelvox {

/// The virtual-key code of a toolkit key, or 0 if it has none. Signs count as on a US keyboard.
[[nodiscard]] int virtualKeyCode(int key, Qt::KeyboardModifiers modifiers);

} // namespace nelvox
