#include "nelvox/chrome/blank_form.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/screens/dialog.h"

namespace nelvox {
namespace {

constexpr std::chrono::milliseconds positionRecordingInterval{500};

} // namespace

void UIDialog::onMouseMove(MouseEvent& event)
{
    mouse_.move(*frm_, event);
}

void UIDialog::onMouseDown(MouseEvent& event)
{
    const MouseEvent asItCame = event;
    const bool inTitleBand = frm_->inPixels(event).Y < static_cast<float>(titlebarHeight_);
    if (mouse_.press(*frm_, event) || !inTitleBand)
        return;
    event = asItCame;
    beginDrag();
}

void UIDialog::beginDrag()
{
    ReleaseCapture();
    frm_->SendMessage({MessageId::NcLButtonDown, static_cast<std::int32_t>(HitArea::Caption)});

    auto* blank = dynamic_cast<frmBlank*>(frm_.get());
    if (blank && hasLibmgr() && libmgr().GetGlobal(globals::authorMode).isTrue())
        blank->Timer1.setInterval(positionRecordingInterval);
}

void UIDialog::onMouseUp(MouseEvent& event)
{
    if (const auto clicked = mouse_.release(*frm_, event))
        dialogResult_ = clicked->ID();
}

void UIDialog::onClick()
{
    if (!dialogResult_.empty())
        close();
}

void UIDialog::onKeyDown(KeyEvent& key)
{
    const std::string* found = hotkeys().find(keyName(key));
    if (!found)
        return;

    const std::string command = *found;
    key.KeyCode = keys::tab;
    DoEvents();
    if (!frm_)
        return;
    if (isOwnerResult(command)) {
        dialogResult_ = dropCharacters(command, dialogResultPrefix.size());
        close();
    } else {
        skipOnError([&] { libmgr().ExecuteCommand(command, Nothing); });
    }
}

void UIDialog::close()
{
    frm_->Hide();
    DoEvents();
    skipOnError([this] { libmgr().DisplayManager()->Draw(); });
}

void UIDialog::listenToControls()
{
    controlEvents_.clear();
    if (myLB_) {
        controlEvents_.add(myLB_->Click, *this, [this](auto&) {
            const bool hasSelection = myLB_->ListIndex() != ListBox::noSelection;
            enable("OK", hasSelection);
            enable("Delete", hasSelection);
            frm_->Refresh();
        });
    }
    if (!myTB_)
        return;

    controlEvents_.add(myTB_->Change, *this, [this](auto&) { enable("OK", !myTB_->Text().empty()); });
    controlEvents_.add(myTB_->KeyDown.subscribe([](KeyEvent& key) {
        if (key.KeyCode == keys::enter)
            key.KeyCode = keys::tab;
    }));
    controlEvents_.add(myTB_->KeyPress.subscribe([](char32_t& character) {
        if (character == keys::enter)
            character = 0;
    }));
}

void UIDialog::enable(std::string_view id, bool enabled)
{
    if (const auto button = zlist().findAs<UIObject>(id))
        button->setEnabled(enabled);
}

} // namespace nelvox
