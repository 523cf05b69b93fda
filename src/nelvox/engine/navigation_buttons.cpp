#include "nelvox/engine/navigation_buttons.h"

#include "nelvox/platform/forms/message_box.h"
#include "nelvox/widgets/image_button.h"

namespace nelvox {

bool NavigationButtons::add(const Parameters& params)
{
    if (navButtonEvents_.empty())
        listenToStage();

    const std::string id = params.Item(1).toText();
    const XmlElement buttonTemplate = findTemplate(id);
    if (!buttonTemplate) {
        MsgBox(
            {"Non-existent xPath:\r\n/interface/navbuttons/button[@id='" + id + "']", MessageIcon::Critical});
        return false;
    }

    XmlElement meta = buttonTemplate.cloneNode();
    meta.setAttribute("x", params.Item(2).toText());
    meta.setAttribute("y", params.Item(3).toText());
    meta.setAttribute("command", params.Item(4).toText());

    const auto button = std::make_shared<UIButtonV2>();
    button->initialize(engine_, meta);

    HostDisplayManager& display = *engine_.DisplayManager();
    display.zorderlist().Add(button, button->ID());
    engine_.zlist().Add(button, button->ID());
    display.AddToCommandStack("[RemoveNavButtons]");
    return true;
}

void NavigationButtons::removeAll()
{
    navButtonEvents_.clear();
    engine_.zlist().Cleanup();
    engine_.hotkeys().clear();
    mouse_.reset();
}

void NavigationButtons::listenToStage()
{
    // The engine is the receiver, so that a button's command cannot destroy it, and this with it.
    PictureBox& stage = *engine_.stage();
    navButtonEvents_.add(stage.KeyDown, engine_, [this](auto&, KeyEvent& key) { runHotKey(key); });
    navButtonEvents_.add(stage.MouseMove, engine_,
                         [&](auto&, MouseEvent& event) { mouse_.move(stage, event); });
    navButtonEvents_.add(stage.MouseDown, engine_,
                         [&](auto&, MouseEvent& event) { mouse_.press(stage, event); });
    navButtonEvents_.add(stage.MouseUp, engine_,
                         [&](auto&, MouseEvent& event) { mouse_.release(stage, event); });
}

XmlElement NavigationButtons::findTemplate(const std::string& id) const
{
    return engine_.GetLayoutMeta("/interface").selectSingleNode("navbuttons/button[@id=$id]", {{"id", id}});
}

void NavigationButtons::runHotKey(const KeyEvent& key)
{
    if (const std::string* command = engine_.hotkeys().find(keyName(key)))
        engine_.ExecuteCommand(*command, Nothing);
}

} // namespace nelvox
