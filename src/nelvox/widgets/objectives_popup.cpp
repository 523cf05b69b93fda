#include "nelvox/widgets/objectives_popup.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/core/objective.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/widgets/link_text.h"

namespace nelvox {
namespace {

/// How far above its anchor the panel starts.
constexpr int lift = 15;
constexpr int edgeGap = 2;

/// The pop-up that took the picture box last.
WeakRef<UIObjPopup> boxHolder;

bool isListed(const cObjective& objective, EngineServices& engine)
{
    if (objective.IsChapterRow || !engine.filtered())
        return true;
    // A topic need not have a level, and is then on every path.
    const auto level = skipOnError([&] { return engine.topicLevel(objective.ChapterID, objective.Title()); });
    return !level || engine.IsUnfilteredTopic(*level);
}

} // namespace

void UIObjPopup::Intialize(ObjPopupOwner& newParent, const XmlElement& meta)
{
    owner_ = newParent;
    setLibmgr(newParent.libmgr());
    takeControl();
    frame_.initialize(*this, meta.child("frame"));

    rowTemplate_ = meta.child("objectivepoints");
    spacing_ = {.itemLeft = meta.requiredPixels("itemleft"),
                .itemTop = meta.requiredPixels("itemtop"),
                .itemRight = meta.requiredPixels("itemright"),
                .itemBottom = meta.requiredPixels("itembottom"),
                .margin = rowTemplate_.requiredPixels("margin"),
                .maxBottom = meta.requiredPixels("maxbottom"),
                .maxWidth = zeroLedPixels(meta, "maxwidth")};
}

void UIObjPopup::takeControl()
{
    PictureBox& box = libmgr().hostBox(host::objectivesBox);
    if (const auto previous = std::exchange(boxHolder, *this); previous && previous->control_)
        previous->Hide();

    control_ = box;
    box.setScaleMode(Unit::Pixels);
    box.Cls();
    controlEvents_.add(box.MouseMove, *this, [&](auto&, MouseEvent& event) { mouse_.move(box, event); });
    controlEvents_.add(box.MouseDown, *this, [&](auto&, MouseEvent& event) { mouse_.press(box, event); });
    controlEvents_.add(box.MouseUp, *this, [&](auto&, MouseEvent& event) { mouse_.release(box, event); });
    controlEvents_.add(box.Click, *this, &UIObjPopup::onClick);
    controlEvents_.add(box.LostFocus, *this, &UIObjPopup::Hide);
}

void UIObjPopup::releaseControl()
{
    controlEvents_.clear();
    control_.reset();
}

void UIObjPopup::InitInstance(std::string_view ChapterID, int connectX, int connecty, AnchorY yEdge,
                              AnchorX xEdge)
{
    const Size panel = addRows(ChapterID);
    PictureBox& box = *control_;
    box.setPixelBounds(Rect::at(place(panel, {connectX, connecty}, yEdge, xEdge), panel));
    box.setAutoRedraw(true);
    frame_.Draw(box);
    zlist().drawAll(box);
    box.Refresh();
    rowTemplate_ = {};
}

Size UIObjPopup::addRows(std::string_view chapterId)
{
    XmlElement meta = rowTemplate_.cloneNode();
    meta.setAttribute("x", std::to_string(spacing_.itemLeft));
    const Color specialColor = ParseColor(meta.requiredAttribute("specialcolor"));
    const int sides = spacing_.itemLeft + spacing_.itemRight;
    const bool fixedWidth = spacing_.maxWidth != 0;
    if (fixedWidth) {
        meta.setAttribute("linewrap", "true");
        control_->setPixelBounds(Rect::at(control_->pixelBounds().origin(), {spacing_.maxWidth, 1}));
    }

    int top = spacing_.itemTop;
    int widest = 0;
    for (const auto& objective : objectivesOf(libmgr(), chapterId)) {
        if (!isListed(*objective, libmgr()))
            continue;

        meta.setAttribute("y", std::to_string(top));
        const auto row = makeRow(*objective, meta);
        row->TextWidth = fixedWidth ? spacing_.maxWidth - sides : 0;
        top = roundToPixels(0.0 + top + row->Draw(*control_, UILinkTextV2::Pass::MeasureOnly) +
                            spacing_.margin);
        widest = std::max(widest, roundToPixels(row->width()));
        if (objective->IsChapterRow) {
            row->BulletVisible = !zlist().empty();
            row->OverrideColor(WidgetState::Normal, specialColor);
        }
        zlist().Add(row);
    }
    return {fixedWidth ? spacing_.maxWidth : widest + sides, top + spacing_.itemBottom};
}

std::shared_ptr<UILinkTextV2> UIObjPopup::makeRow(const cObjective& objective, const XmlElement& meta)
{
    auto row = std::make_shared<UILinkTextV2>();
    row->initialize(*this, meta);
    row->showObjective(objective);
    row->currentStatus = static_cast<int>(objective.Status());
    return row;
}

Point UIObjPopup::place(Size panel, Point anchor, AnchorY yEdge, AnchorX xEdge) const
{
    int top = anchor.y - lift - (yEdge == AnchorY::Bottom ? panel.height : 0);
    if (top + panel.height > spacing_.maxBottom)
        top = spacing_.maxBottom - panel.height - lift;

    const int stageWidth = libmgr().stage()->pixelBounds().width();
    int left = anchor.x;
    if (xEdge == AnchorX::Right)
        left -= panel.width;
    else if (left + panel.width > stageWidth)
        left = stageWidth - panel.width - edgeGap;
    return {std::max(left, edgeGap), std::max(top, edgeGap)};
}

void UIObjPopup::Show()
{
    PictureBox& box = *control_;
    owner_->setLocked(true);
    box.ZOrder();
    box.setVisible(true);
    box.SetFocus();
}

void UIObjPopup::Hide()
{
    const auto alive = keepAlive();
    if (owner_)
        owner_->setLocked(false);
    if (control_)
        control_->setVisible(false);
    releaseControl();
}

bool UIObjPopup::requestCommand(const std::string& command)
{
    CommandRequest = command;
    return true;
}

void UIObjPopup::onClick()
{
    if (CommandRequest.empty())
        return;

    // The pending events, and then the command, may clean up this pop-up and its owner.
    const std::string command = std::exchange(CommandRequest, {});
    const WeakRef engine = libmgr();
    Hide();
    DoEvents();
    skipOnError([this] { owner_->Refresh(); });
    skipOnError([&] { engine->ExecuteCommand(command, Nothing); });
    skipOnError([this] { owner_->CleanupObjPopup(); });
}

void UIObjPopup::Cleanup()
{
    releaseControl();
    frame_.Cleanup();
    zlist().Cleanup();
    mouse_.reset();
    setLibmgr(nullptr);
    owner_.reset();
    rowTemplate_ = {};
}

} // namespace nelvox
