#include "player/event_manager.h"

#include <algorithm>

namespace nelvox::player {

EventManager::EventManager(MainWindow& window, DisplayManager& display) : window_(window), display_(display)
{
    subscriptions_.add(window.form().KeyDown, *this, &EventManager::onKeyDown);
    subscriptions_.add(window.stage().MouseDown, *this, &EventManager::onStagePress);
    subscriptions_.add(window.stage().Click, *this, &EventManager::onStageClick);
    subscriptions_.add(window.stage().DragDrop, *this, &EventManager::onDrop);
}

void EventManager::removeinterest(std::string_view /*events*/, const Object& receiver)
{
    if (teachBox_.get() == &receiver)
        teachBox_.reset();
}

bool EventManager::declineKeyForDisabledNext()
{
    if (teachBoxKey_ != TeachBoxKey::InHand || teachBox_->NextEnabled())
        return false;
    teachBoxKey_ = TeachBoxKey::Declined;
    return true;
}

void EventManager::onKeyDown(KeyEvent& key)
{
    KeyEvent pressed = key;
    key.KeyCode = 0;

    if (pressed.KeyCode == keys::escape && window_.closeMenus())
        display_.Draw();
    else if (!offerToTeachBox(pressed))
        window_.stage().KeyDown.raise(pressed);
}

bool EventManager::offerToTeachBox(const KeyEvent& key)
{
    if (!teachBox_)
        return false;
    teachBoxKey_ = TeachBoxKey::InHand;
    const bool isHotKey = skipOnError([&] { return teachBox_->KeyDown(key); }).value_or(false);
    return std::exchange(teachBoxKey_, TeachBoxKey::None) != TeachBoxKey::Declined && isHotKey;
}

void EventManager::onStagePress(MouseEvent& /*event*/)
{
    // A request that is left over from a button in the teach box is not about this click.
    display_.takeIgnoreClick();
}

void EventManager::onStageClick()
{
    // The objectives pop-up opens on a press and closes by itself, so the click that ends that press spares
    // it.
    if (!display_.takeIgnoreClick() && !window_.box(host::objectivesBox).Visible())
        window_.closeMenus();
}

void EventManager::onDrop(const DropEvent& drop)
{
    if (!teachBox_ || &drop.Source != teachBox_->ctrl().get())
        return;

    // The point by which the box was dragged stays on the stage, so that it can be dragged back.
    const Size stage = window_.stage().clientSize();
    teachBox_->moveTo(std::clamp(roundToPixels(drop.X), 0, stage.width - 1),
                      std::clamp(roundToPixels(drop.Y), 0, stage.height - 1));
}

} // namespace nelvox::player
