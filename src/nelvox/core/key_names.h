#pragma once

#include "nelvox/platform/automation/collection.h"
#include "nelvox/platform/forms/input.h"

#include <string>

namespace nelvox {

/// Command strings, keyed by key name.
using HotKeys = Collection<std::string>;

enum class KeyNaming {
    /// "^" for Ctrl or "%" for Alt, which wins; then the capital letter, or "\" and the key code.
    Standard,
    /// The teach box's: "^", "%" and "~" (Shift), each that is held.
    EveryModifier,
    /// The quiz's: a key that is no letter leaves only the prefix.
    LettersOnly,
};

[[nodiscard]] std::string keyName(const KeyEvent& key, KeyNaming naming = KeyNaming::Standard);

} // namespace nelvox
