#include "nelvox/core/key_names.h"

namespace nelvox {

namespace {

std::string modifierPrefix(Modifiers held, KeyNaming naming)
{
    if (naming == KeyNaming::EveryModifier)
        return std::string(held.ctrl ? "^" : "") + (held.alt ? "%" : "") + (held.shift ? "~" : "");
    if (held.alt)
        return "%";
    return held.ctrl ? "^" : "";
}

} // namespace

std::string keyName(const KeyEvent& key, KeyNaming naming)
{
    std::string name = modifierPrefix(key.Shift, naming);
    if (key.KeyCode >= 'A' && key.KeyCode <= 'Z')
        name += static_cast<char>(key.KeyCode);
    else if (naming != KeyNaming::LettersOnly)
        name += '\\' + std::to_string(key.KeyCode);
    return name;
}

} // namespace nelvox
