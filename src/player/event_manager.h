#pragma once

#include "player/display_manager.h"
#include "player/main_window.h"

#include "nelvox/teachbox/teach_box.h"

namespace nelvox::player {

/// Hands the main window's keys and drops to whatever they are meant for, whichever box has the focus, and
/// closes menus when the learner turns away from them.
class EventManager final : public HostEventManager {
public:
    EventManager(MainWindow& window, DisplayManager& display);

    void addinterest(TBoxV2& teachBox) { teachBox_ = teachBox; }
    void removeinterest(std::string_view events, const Object& receiver) override;

    /// The teach box keeps the keys of its Next button while that is disabled. If the command in hand comes
    /// from one of them, this answers true and the key goes on to the stage.
    bool declineKeyForDisabledNext();

private:
    enum class TeachBoxKey { None, InHand, Declined };

    void onKeyDown(KeyEvent& key);
    bool offerToTeachBox(const KeyEvent& key);
    void onStagePress(MouseEvent& event);
    void onStageClick();
    void onDrop(const DropEvent& drop);

    MainWindow& window_;
    DisplayManager& display_;
    WeakRef<TBoxV2> teachBox_;
    TeachBoxKey teachBoxKey_ = TeachBoxKey::None;
    Subscriptions subscriptions_;
};

} // namespace nelvox::player
