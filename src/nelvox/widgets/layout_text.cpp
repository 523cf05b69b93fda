#include "nelvox/widgets/layout_text.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/core/shell.h"
#include "nelvox/core/surfaces.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/widgets/layout_expression.h"

#include <utility>

namespace nelvox {
namespace {

/// How far an erase reaches beyond the middle of the location.
constexpr int eraseMargin = 30;

std::shared_ptr<cImage> backgroundOfBottomScreen(HostDisplayManager& display)
{
    const auto screen = display.zorderlist().firstAs<WidgetOwner>();
    return screen ? screen->zlist().firstAs<cImage>() : nullptr;
}

} // namespace

void UITextV2::initialize(WidgetOwner& newParent, const XmlElement& meta)
{
    setParent(newParent);
    setID(meta.requiredAttribute("id"));
    if (const auto name = meta.attribute("value"))
        valueName_ = *name;
    else
        text_ = meta.text();
    location_ = meta.requiredAttribute("location");

    readStyle(meta);
    href_ = meta.attribute("href").value_or("");
    if (!href_.empty()) {
        MouseEvents = true;
        overColor_ = colorAttribute(meta, "overcolor").value_or(colors::black);
    }
    visible_ = !meta.has("visible") || meta.boolean("visible").value_or(false);
    lineWrap_ = meta.boolean("linewrap").value_or(false);
}

void UITextV2::readStyle(const XmlElement& meta)
{
    using Align = SmoothTextStyle::Align;
    style_ = {
        .face = meta.attribute("font").value_or(""),
        .points = meta.pixels("size").value_or(0) * double{gPixelScale},
        .bold = meta.boolean("bold").value_or(false),
        .underline = meta.boolean("underline").value_or(false),
        .color = colorAttribute(meta, "color").value_or(colors::black),
        .align = meta.attribute("align") == "center" ? Align::Center : Align::Left,
    };
}

void UITextV2::update()
{
    // Back to the origin, or a text whose size cannot be evaluated would move on with every draw.
    area_ = Rect::at({}, area_.size());
    ParseLocation(location_, area_, [this](std::string_view field) {
        return skipOnError([&] { return EvalLayoutValue(field, parent(), OtherWords::Ignored); });
    });
    if (!valueName_.empty())
        text_ = parent().GetDisplayGlobal(valueName_).toText();
}

void UITextV2::Draw(Surface& surface, const cImage* eraseImage)
{
    if (!visible_)
        return;
    update();
    if (text_.empty())
        return;
    if (eraseImage)
        erase(*eraseImage);

    if (lineWrap_) {
        drawn_ = DrawWrappedText(surface.hdc(), style_, text_, area_);
        return;
    }
    SmoothTextStyle style = style_;
    if (hovered_)
        style.color = overColor_;
    drawn_ = DrawSmoothText(surface.hdc(), style, text_, area_);
    area_.right = drawn_.covered.right;
    area_.bottom = area_.top + drawn_.height;
}

void UITextV2::erase(const cImage& background) const
{
    const int right = roundToInteger(area_.left + area_.width() / 2.0 + eraseMargin);
    const int bottom = roundToInteger(area_.top + Canvas::ScaleY(style_.points, Unit::Points, Unit::Pixels));
    // What is left of the old text would show through the new one.
    const Rect stale = Rect{area_.left, area_.top, right + 1, bottom + 1}.united(drawn_.covered);
    background.DrawPartial(*gEngine->offscreen(), stale, stale.origin());
}

void UITextV2::EraseArea(Surface& surface, const cImage& img)
{
    const Rect stale =
        Rect::at(area_.origin(), {saturatedSum(area_.width(), 1), drawn_.height}).united(drawn_.covered);
    img.DrawPartial(surface, stale, stale.origin());
    visible_ = false;
}

int UITextV2::EstimatedBottom(Surface& /*surface*/)
{
    update();
    const int points = roundToInteger(2 * style_.points) / 2;
    const Font font = Font::inPoints(style_.face, points, style_.bold);
    return measureText(font, text_, area_, lineWrap_ ? wrappedText : TextFormat{}).bottom;
}

bool UITextV2::MouseMove(const MouseEvent& event)
{
    if (!MouseEvents)
        return false;

    justOpened_ = false;
    const bool inside = isUnder(event);
    gEngine->DisplayManager()->setCursor(inside ? CursorRequest::Hand : CursorRequest::Default, *this);
    if (inside != hovered_) {
        hovered_ = inside;
        repaintLink();
    }
    return inside;
}

bool UITextV2::MouseDown(const MouseEvent& event)
{
    justOpened_ = false;
    return isUnder(event);
}

bool UITextV2::MouseUp(const MouseEvent& event)
{
    if (!isUnder(event))
        return false;
    if (href_.empty())
        return true;

    // The release is left to the widgets below, so the container offers it to this one a second time.
    if (!std::exchange(justOpened_, true)) {
        const Hourglass starting(*gEngine->stage());
        ShellOpenNoWait(href_);
    }
    return false;
}

bool UITextV2::isUnder(const MouseEvent& event) const
{
    return MouseEvents && area_.contains(event.point());
}

void UITextV2::repaintLink()
{
    const auto background = backgroundOfBottomScreen(*gEngine->DisplayManager());
    if (!background || !visible_)
        return;

    PictureBox& offscreen = *gEngine->offscreen();
    PictureBox& stage = *gEngine->stage();
    Draw(offscreen, background.get());
    const Rect changed = area_.united(drawn_.covered);
    stage.hdc().copy(changed.origin(), offscreen.hdc().pixels(), changed);
    refreshIfPersistent(stage);
}

} // namespace nelvox
