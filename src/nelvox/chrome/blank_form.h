#pragma once

#include "nelvox/core/engine_services.h"
#include "nelvox/platform/forms/timer.h"

#include <string>

namespace nelvox {

/// The empty form on which dialogs, the glossary and the index build their windows. It belongs to the
/// component, is borderless, in pixels and persistent, and sees keys before its controls do.
class frmBlank : public Form {
public:
    frmBlank();

    WeakRef<EngineServices> libmgr;

    /// Given an interval, it keeps the form's position relative to the stage on the clipboard, for an author
    /// to paste into the layout.
    Timer Timer1;

private:
    void recordPosition();

    std::string lastPosition_;
    Subscriptions subscriptions_;
};

} // namespace nelvox
