#pragma once

#include "nelvox/platform/system/component.h"

#include <chrono>
#include <functional>
#include <string>

namespace nelvox {

enum class MessageIcon { None = 0, Critical = 16 };

struct PlainMessage {
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::string title{componentName};
    /// A box that is not answered in that time closes by itself; zero waits for ever.
    std::chrono::milliseconds closesAfter{0};
};

/// The toolkit's own modal message box, with an OK button. The text is never taken as markup.
void MsgBox(const PlainMessage& message);

/// A stand-in, for a host or a test that wants the messages itself. An empty one restores the real thing.
void replaceMsgBox(std::function<void(const PlainMessage&)> show);

} // namespace nelvox
