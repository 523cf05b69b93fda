#include "nelvox/platform/forms/subclass.h"

#include "nelvox/platform/forms/qt/form_peer.h"

namespace nelvox {

namespace {

FormPeer* peerOf(WindowHandle window)
{
    for (const auto& form : loadedForms()) {
        if (form->hwnd() == window)
            return &FormPeer::of(*form);
    }
    return nullptr;
}

} // namespace

void AttachMessage(ISubclass& listener, WindowHandle window, MessageId message)
{
    DetachMessage(listener, window, message);
    if (FormPeer* form = peerOf(window))
        form->listeners.push_back({message, listener});
}

void DetachMessage(const ISubclass& listener, WindowHandle window, MessageId message)
{
    if (FormPeer* form = peerOf(window)) {
        std::erase_if(form->listeners, [&](const FormPeer::Listener& entry) {
            return !entry.object || (entry.object.get() == &listener && entry.message == message);
        });
    }
}

} // namespace nelvox
