#include "nelvox/core/surfaces.h"
#include "nelvox/core/trace.h"
#include "nelvox/platform/system/desktop.h"
#include "nelvox/teachbox/hot_word.h"
#include "nelvox/teachbox/teach_box.h"
#include "nelvox/widgets/option_menu.h"

#include <algorithm>

namespace nelvox {

void TBoxV2::onMouseDown(MouseEvent& event)
{
    PictureBox& box = *control_;
    hideOpenOptionMenu();
    hideDefinition();
    if (mouse_.press(box, event) || !layout_.titleRect.contains(event.point()))
        return;
    dragOrigin_ = event.point();
    box.beginDrag();
}

void TBoxV2::onMouseMove(MouseEvent& event)
{
    PictureBox& box = *control_;
    skipOnError([this] {
        if (libmgr().stage()->MousePointer() == Cursor::Default)
            return;
        display().setCursor(CursorRequest::Custom, *this);
        display().setCursor(CursorRequest::Default, *this);
    });
    mouse_.move(box, event);
    // What the pointer has just left may have been asked last, and have taken the hand away again.
    if (overHotWord())
        showHandCursor(box);
}

void TBoxV2::onMouseUp(MouseEvent& event)
{
    if (mouse_.release(*control_, event) && control_)
        control_->Refresh();
}

void TBoxV2::moveTo(int X, int Y)
{
    control_->moveToPixel(Point{X, Y} - dragOrigin_);
    if (!GetDisplayGlobal(globals::authorMode).toBoolean())
        return;
    setClipboardText(std::to_string(Left()) + ',' + std::to_string(Top()));
    Beep();
}

bool TBoxV2::KeyDown(const KeyEvent& key)
{
    if (!Visible() || inKeyDown_)
        return false;
    if (key.KeyCode > keys::control)
        Trace("Textbox_Keydown", key.KeyCode);

    const std::string* found = hotkeys().find(keyName(key, KeyNaming::EveryModifier));
    if (!found) {
        hideDefinition();
        return false;
    }

    const auto alive = keepAlive();
    const std::string command = *found;
    inKeyDown_ = true;
    hideOpenOptionMenu();
    if (!isOwnerResult(command))
        skipOnError([&] { libmgr().ExecuteCommand(command, Nothing); });
    inKeyDown_ = false;
    return true;
}

void TBoxV2::hideOpenOptionMenu()
{
    skipOnError([this] {
        if (optionMenu_ && optionMenu_->Visible())
            HideOptions();
    });
}

void TBoxV2::hideDefinition()
{
    skipOnError([this] { control_->parent()->control<PictureBox>(host::hotWordBox).setVisible(false); });
}

bool TBoxV2::overHotWord() const
{
    return std::ranges::any_of(zlist(), [](const auto& child) {
        const auto* word = dynamic_cast<const UIHotwordV2*>(child.get());
        return word && word->hovering();
    });
}

} // namespace nelvox
