#pragma once

#include "nelvox/platform/forms/window.h"
#include "nelvox/platform/forms/window_message.h"

#include <cstdint>

// Listening to chosen messages of a form, whatever becomes of its window procedure.
namespace nelvox {

enum class MessageResponse {
    Consume = 0,   ///< The form's procedure is not called, and the listener's answer is the result.
    PassFirst = 1, ///< The form's procedure gets the message first, and its answer is the result.
};

class ISubclass : public virtual Object {
public:
    [[nodiscard]] virtual MessageResponse MsgResponse() const = 0;
    virtual void setMsgResponse(MessageResponse response) = 0;
    virtual std::int32_t WindowProc(WindowHandle hWnd, const WindowMessage& message) = 0;
};

/// A handle that is not a loaded form's is passed over. A listener that is destroyed needs no detaching.
void AttachMessage(ISubclass& listener, WindowHandle window, MessageId message);
void DetachMessage(const ISubclass& listener, WindowHandle window, MessageId message);

} // namespace nelvox
