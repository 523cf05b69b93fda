#include "nelvox/core/engine_services.h"
#include "nelvox/core/trace.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/option_menu.h"

namespace nelvox {
namespace {

/// A row with this command opens the chapter's objectives.
constexpr std::string_view topicsCommand = "[goto]";

/// For each `UIOptionMenuV2::Kind`, the menu that drew in its picture box last.
std::array<WeakRef<UIOptionMenuV2>, 2> boxHolders;

bool isOn(const UIOptionItemV2& row, Point point)
{
    return row.PointIsIn(point.x, point.y);
}

} // namespace

void UIOptionMenuV2::takeControl()
{
    PictureBox& box = *control_;
    if (const auto previous = std::exchange(boxHolders.at(static_cast<std::size_t>(kind_)), *this))
        previous->releaseControl();

    const auto listen = [this](Event<MouseEvent&>& source, std::string_view name, auto handler) {
        controlEvents_.add(source, *this, [name, handler](UIOptionMenuV2& menu, const MouseEvent& event) {
            try {
                if (!menu.locked_)
                    (menu.*handler)(event);
            } catch (const Error& error) {
                traceError(error, name, "UIOptionMenuV2");
            }
        });
    };
    listen(box.MouseDown, "MouseDown", &UIOptionMenuV2::onMouseDown);
    listen(box.MouseMove, "MouseMove", &UIOptionMenuV2::onMouseMove);
    listen(box.MouseUp, "MouseUp", &UIOptionMenuV2::onMouseUp);
}

void UIOptionMenuV2::releaseControl()
{
    controlEvents_.clear();
    pressedItem_.reset();
    for (const auto& row : items)
        row->forgetPicture();
    CleanupObjPopup();
}

void UIOptionMenuV2::onMouseDown(const MouseEvent& event)
{
    pressedItem_.reset();
    for (const auto& row : items) {
        if (row->Enabled() && isOn(*row, event.point())) {
            pressedItem_ = row;
            row->SetState(WidgetState::Down);
        }
    }
}

void UIOptionMenuV2::onMouseMove(const MouseEvent& event)
{
    // A press holds the capture by itself. Taking it after the release would cost the learner a click.
    if (pressedItem_)
        return;

    const Point point = event.point();
    for (const auto& row : items)
        row->SetState(isOn(*row, point) ? WidgetState::Over : WidgetState::Normal);

    const Size size = control_->clientSize();
    if (Rect{0, 0, size.width + 1, size.height + 1}.contains(point))
        control_->SetCapture();
    else if (control_->hasCapture())
        ReleaseCapture();
}

void UIOptionMenuV2::onMouseUp(const MouseEvent& event)
{
    if (!pressedItem_)
        return;

    for (const auto& row : items) {
        if (row->Enabled())
            row->SetState(isOn(*row, event.point()) ? WidgetState::Over : WidgetState::Normal);
    }
    if (!isOn(*pressedItem_, event.point()))
        return;

    const auto clicked = std::exchange(pressedItem_, nullptr);
    if (equalsIgnoringCase(clicked->Command(), topicsCommand))
        ShowTopicMenu(clicked.get());
    else
        runCommand(*clicked);
}

void UIOptionMenuV2::runCommand(UIOptionItemV2& row)
{
    // The pending events, and then the command, may clean up this menu and its owner.
    const WeakRef engine = libmgr();
    Hide();
    engine->DisplayManager()->Draw();
    DoEvents();
    engine->ExecuteCommand(row.Command(), Nothing);
    skipOnError([&] { row.SetState(WidgetState::Normal); });
}

void UIOptionMenuV2::Hide()
{
    if (const auto popup = objPopup_) {
        popup->Hide();
        for (const auto& row : items)
            skipOnError([&] { row->SetState(WidgetState::Normal); });
    }
    if (control_)
        control_->setVisible(false);
}

void UIOptionMenuV2::setLocked(bool locked)
{
    if (std::exchange(locked_, locked) && !locked)
        Hide();
}

void UIOptionMenuV2::ShowTopicMenu(const UIOptionItemV2* refItem)
{
    using AnchorX = UIObjPopup::AnchorX;
    using AnchorY = UIObjPopup::AnchorY;

    CleanupObjPopup();
    const auto popup = objPopup_ = std::make_shared<UIObjPopup>();
    popup->Intialize(*this, libmgr().GetLayoutMeta("//teachbox/topicmenu"));

    const std::string chapter = libmgr().GetGlobal(globals::chapterId).toText();
    const Rect menu = control_->pixelBounds();
    if (!refItem) {
        const Rect owner = parent().Host()->pixelBounds();
        const int buttonTop = parent().zlist().itemAs<UIButtonV2>("Options")->Top();
        popup->InitInstance(chapter, owner.left, owner.top + buttonTop, AnchorY::Bottom);
    } else if (menu.left > libmgr().stage()->pixelBounds().width() / 2) {
        popup->InitInstance(chapter, menu.left + refItem->Left(), menu.top, AnchorY::Top, AnchorX::Right);
    } else {
        popup->InitInstance(chapter, menu.right, menu.top);
    }
    popup->Show();
}

void UIOptionMenuV2::CleanupObjPopup()
{
    // Unlocked first, so that a pop-up which is still open does not take the menu with it.
    locked_ = false;
    if (const auto popup = std::exchange(objPopup_, nullptr)) {
        popup->Hide();
        popup->Cleanup();
    }
}

} // namespace nelvox
