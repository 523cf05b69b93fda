#pragma once

#include "nelvox/core/engine_services.h"
#include "nelvox/core/mouse_router.h"

namespace nelvox {

/// The buttons that a page puts straight on the stage. The host draws them; the engine owns them, as its
/// `zlist` and `hotkeys`, and listens to the stage for as long as there are any.
class NavigationButtons {
public:
    explicit NavigationButtons(EngineServices& engine) : engine_(engine), mouse_(engine.zlist()) {}

    /// The parameters are a template id, x, y and a command. False, after a message, for an unknown
    /// template; raises an error for a button that is already set.
    bool add(const Parameters& params);
    /// The buttons stay in the display list until the host removes them.
    void removeAll();

private:
    void listenToStage();
    [[nodiscard]] XmlElement findTemplate(const std::string& id) const;
    void runHotKey(const KeyEvent& key);

    EngineServices& engine_;
    MouseRouter mouse_;
    Subscriptions navButtonEvents_;
};

} // namespace nelvox
