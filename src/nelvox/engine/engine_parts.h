#pragma once

#include "nelvox/chrome/title_bar.h"
#include "nelvox/engine/layout_document.h"
#include "nelvox/engine/lesson_filter.h"
#include "nelvox/engine/media_cache.h"
#include "nelvox/engine/navigation_buttons.h"
#include "nelvox/engine/object_factory.h"
#include "nelvox/engine/orvane_interface.h"
#include "nelvox/engine/popup_text_control.h"
#include "nelvox/platform/system/profile_file.h"

namespace nelvox {

/// What the engine holds, kept out of the header that hosts include.
struct OrvaneInterface::Parts {
    struct HostServices {
        WeakRef<CommandRegistry> registry;
        WeakRef<PictureBox> stage;
        WeakRef<PictureBox> offscreen;
        WeakRef<HostDisplayManager> display;
        WeakRef<HostEventManager> events;
    };

    explicit Parts(OrvaneInterface& engine)
        : filter(engine), media(engine), navigation(engine), popupText(engine), factory(engine)
    {}

    HostServices host;
    LayoutDocument layout;
    LessonFilter filter;
    MediaCache media;
    NavigationButtons navigation;
    PopupTextControl popupText;
    ObjectFactory factory;
    std::shared_ptr<cEngingeTitlebar> titleBar;
    std::shared_ptr<UnsavedChanges> unsaved = std::make_shared<UnsavedChanges>();
};

} // namespace nelvox
