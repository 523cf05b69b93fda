#include "nelvox/widgets/chapter_button.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"

namespace nelvox {
namespace {

/// How far the title moves while the button is held down.
constexpr Point pressedOffset{1, 1};
/// What a title leaves free at the right end of the picture, before the drop button.
constexpr int titleRightMargin = 16;

Rect inclusiveRect(Point origin, Size size)
{
    return Rect::at(origin, {size.width - 1, size.height - 1});
}

} // namespace

void UIChapterButton::initialize(WidgetOwner& newParent, const XmlElement& meta)
{
    setParent(newParent);
    mediaRef_ = meta.requiredAttribute("src");
    const auto picture = loadKeyedPicture(newParent.libmgr(), mediaRef_, meta);

    const XmlElement drop = meta.child("dropbutton");
    dropButton_.initialize(newParent, drop);
    dropCommand_ = drop.requiredAttribute("command");

    if (const XmlElement check = meta.child("checkmark")) {
        checkMark_.initialize(newParent, check);
        checkOffset_ = {checkMark_.X, checkMark_.Y};
    }

    const auto x = meta.pixels("x");
    const auto y = meta.pixels("y");
    bounds_ = inclusiveRect(x && y ? Point{*x, *y} : Point{}, picture->size());
    dropRect_ = inclusiveRect({}, {dropButton_.width(), dropButton_.height()});
    moveDropButton(Point{bounds_.right, bounds_.top} + Point{1, 0});

    readTitleStyle(meta);
    margin_ = meta.pixels("margin").value_or(0);
    mainState_ = WidgetState::Normal;
}

void UIChapterButton::readTitleStyle(const XmlElement& meta)
{
    const auto color = [&](std::string_view name) {
        return colorAttribute(meta, name).value_or(colors::black);
    };
    titleColors_ = {color("color"), color("overcolor"), color("downcolor")};
    titleOffset_ = {meta.pixels("textoffsetx").value_or(0), meta.pixels("textoffsety").value_or(0)};
    const int points = roundToPixels(meta.pixels("size").value_or(0) * double{gPixelScale});
    font_ = Font::inPoints(meta.attribute("font").value_or(""), points, meta.boolean("bold").value_or(false));
}

void UIChapterButton::Cleanup()
{
    Widget::Cleanup();
    lastSurface_.reset();
}

void UIChapterButton::setLeft(int left)
{
    const Point offset = Point{left, Top()} - bounds_.origin();
    bounds_ = bounds_.translated(offset);
    moveDropButton(dropRect_.origin() + offset);
}

void UIChapterButton::setTop(int top)
{
    bounds_ = Rect::at({Left(), top}, bounds_.size());
    moveDropButton({dropRect_.left, top});
}

void UIChapterButton::moveDropButton(Point to)
{
    dropRect_ = Rect::at(to, dropRect_.size());
    dropButton_.ImageObject().X = to.x;
    dropButton_.ImageObject().Y = to.y;
}

void UIChapterButton::Reset()
{
    mainState_ = WidgetState::Normal;
    dropState_ = WidgetState::Normal;
}

void UIChapterButton::Draw(Surface& surface)
{
    lastSurface_.remember(surface);
    parent().libmgr().LoadMedia(mediaRef_)->PaintPicture(surface.hdc(), bounds_.origin());

    if (Complete) {
        const Point position = bounds_.origin() + checkOffset_;
        checkMark_.X = position.x;
        checkMark_.Y = position.y;
        checkMark_.Draw(surface);
    }

    const TextStyle style{.font = font_, .color = titleColors_.at(static_cast<std::size_t>(mainState_))};
    const Point shift = mainState_ == WidgetState::Down ? pressedOffset : Point{};
    drawTitle(surface.hdc(), style, shift);
    dropButton_.Draw(surface, static_cast<int>(dropState_));
}

void UIChapterButton::drawTitle(DeviceContext& hdc, const TextStyle& style, Point shift) const
{
    const Point start = bounds_.origin() + titleOffset_ + shift;
    const Rect picture =
        Rect{bounds_.left, bounds_.top, bounds_.right + 1, bounds_.bottom + 1}.translated(shift);
    const Rect line = measureText(style.font, Title, Rect::at(start, {1, 1}));
    if (line.right <= picture.right - titleRightMargin) {
        hdc.textOut(style, start, Title);
        return;
    }

    // A title that would run under the drop button takes more lines, around where its one line stands.
    Rect place{start.x, start.y, picture.right - titleRightMargin, start.y + 1};
    const int lift = (measureText(style.font, Title, place, wrappedText).height() - line.height()) / 2;
    place.top = std::max(start.y - lift, picture.top);
    place.bottom = picture.bottom;
    hdc.drawText(style, Title, place, wrappedText);
}

void UIChapterButton::Draw(NothingValue)
{
    if (Surface* surface = lastSurface_.forRedraw())
        skipOnError([&] { Draw(*surface); });
}

bool UIChapterButton::MouseMove(const MouseEvent& event)
{
    if (event.Button != MouseButton::None)
        return false;

    const bool overMain = hits(bounds_, event);
    const bool overDrop = hits(dropRect_, event);
    const bool mainChanges = overMain != (mainState_ == WidgetState::Over);
    const bool dropChanges = overDrop != (dropState_ == WidgetState::Over);
    if (mainChanges)
        showMain(overMain ? WidgetState::Over : WidgetState::Normal);
    if (dropChanges) {
        dropState_ = overDrop ? WidgetState::Over : WidgetState::Normal;
        showDropButton(dropState_);
    }

    Canvas* canvas = lastSurface_.canvas();
    if (canvas && (mainChanges || dropChanges))
        (overMain || overDrop ? showHandCursor : showDefaultCursor)(*canvas);
    return overMain;
}

bool UIChapterButton::MouseDown(const MouseEvent& event)
{
    pressed_ = hits(bounds_, event);
    if (pressed_) {
        if (mainState_ != WidgetState::Down)
            showMain(WidgetState::Down);
        return true;
    }
    if (!hits(dropRect_, event))
        return false;

    showDropButton(WidgetState::Down);
    const std::string anchor = std::to_string(dropRect_.right) + "," + std::to_string(dropRect_.top);
    parent().libmgr().ExecuteCommand(dropCommand_ + Chapter + "," + anchor, Nothing);
    return true;
}

bool UIChapterButton::MouseUp(const MouseEvent& event)
{
    const bool inside = hits(bounds_, event);
    if (mainState_ != WidgetState::Down)
        return inside;

    showMain(WidgetState::Over);
    if (inside && pressed_)
        parent().libmgr().ExecuteCommand("[GotoLesson]" + Chapter, Nothing);
    return inside;
}

bool UIChapterButton::hits(const Rect& part, const MouseEvent& event) const
{
    return lastSurface_.get() != nullptr && part.contains(event.point());
}

void UIChapterButton::showMain(WidgetState state)
{
    mainState_ = state;
    Draw(Nothing);
    lastSurface_.refresh();
}

void UIChapterButton::showDropButton(WidgetState look)
{
    if (Surface* surface = lastSurface_.forRedraw())
        dropButton_.Draw(*surface, static_cast<int>(look));
    lastSurface_.refresh();
}

} // namespace nelvox
