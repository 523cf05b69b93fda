#include "nelvox/widgets/link_text.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"

namespace nelvox {
namespace {

constexpr int roomForSlant = 3;

} // namespace

void UILinkTextV2::initialize(WidgetOwner& newParent, const XmlElement& meta)
{
    setParent(newParent);
    setID(meta.attribute("id").value_or(""));
    Text = meta.text();
    readBullet(meta);
    ParseLocation(meta.attribute("location").value_or(""), hitArea_);

    const auto color = [&](std::string_view name) {
        return colorAttribute(meta, name).value_or(colors::black);
    };
    font_ = Font::inPoints(meta.attribute("font").value_or(""),
                           meta.pixels("size").value_or(0) * double{gPixelScale},
                           meta.boolean("bold").value_or(false));
    colors_ = {color("color"), color("overcolor"), color("downcolor")};

    X = meta.pixels("x").value_or(0);
    Y = meta.pixels("y").value_or(0);
    TextOffsetX = meta.pixels("textoffsetx").value_or(0);
    TextOffsetY = meta.pixels("textoffsety").value_or(0);
    lineWrap_ = meta.boolean("linewrap").value_or(false);
    if (command_.empty())
        command_ = meta.attribute("command").value_or("");
}

void UILinkTextV2::readBullet(const XmlElement& meta)
{
    bulletImageRef = meta.attribute("bulletsrc").value_or("");
    if (!bulletImageRef.empty())
        skipOnError([this] { parent().libmgr().LoadMedia(bulletImageRef); });

    useMultiState = meta.boolean("multistate").value_or(false);
    if (useMultiState) {
        multiBullet = std::make_shared<UIMultistateImage>();
        multiBullet->initialize(parent(), meta);
    }
}

void UILinkTextV2::Cleanup()
{
    Widget::Cleanup();
    if (const auto bullet = std::exchange(multiBullet, nullptr))
        bullet->Cleanup();
    lastSurface_.reset();
}

int UILinkTextV2::Draw(Surface& surface, Pass pass)
{
    const int surfaceWidth = requireCanvas(surface).clientSize().width;
    lastSurface_.remember(visibleCounterpart(surface));
    layOut(surfaceWidth);
    if (pass == Pass::Paint) {
        const TextStyle style{.font = font(), .color = colors_.at(static_cast<std::size_t>(state_))};
        surface.hdc().drawText(style, Text, textArea_, format());
        drawBullet(surface);
    }
    return height();
}

Font UILinkTextV2::font() const
{
    Font font = font_;
    font.italic = !BulletVisible;
    return font;
}

TextFormat UILinkTextV2::format() const
{
    return {.lines = lineWrap_ ? TextFormat::Lines::Wrapped : TextFormat::Lines::AsWritten,
            .ampersand = ampersand_};
}

void UILinkTextV2::showObjective(const cObjective& objective)
{
    Text = objective.Title();
    setCommand(objective.Command());
    ampersand_ = TextFormat::Ampersand::Literal;
}

void UILinkTextV2::layOut(int surfaceWidth)
{
    const Point origin = Point{X, Y} + Point{TextOffsetX, TextOffsetY};
    if (TextWidth == 0)
        TextWidth = surfaceWidth - origin.x;

    Rect room = Rect::at(origin, {TextWidth, 1});
    if (lineWrap_ && room.right > surfaceWidth)
        room.right = surfaceWidth - X;
    textArea_ = measureText(font(), Text, room, format());
    if (!BulletVisible)
        textArea_.right = saturatedSum(textArea_.right, roomForSlant);
    hitArea_ = {X, textArea_.top, textArea_.right, textArea_.bottom};
}

void UILinkTextV2::drawBullet(Surface& surface)
{
    const auto topFor = [this](int bulletHeight) { return Y + std::max(height() - bulletHeight, 0) / 2; };
    if (!BulletVisible)
        return;

    if (useMultiState && multiBullet) {
        multiBullet->Draw(surface, currentStatus, X, topFor(multiBullet->height()));
    } else if (!bulletImageRef.empty()) {
        const auto bullet = parent().libmgr().LoadMedia(bulletImageRef);
        bullet->PaintPicture(surface.hdc(), Point{X, topFor(bullet->height())});
    }
}

void UILinkTextV2::EraseArea(Surface& surface, const cImage* img)
{
    const Rect area = Rect::at(textArea_.origin(), {saturatedSum(textArea_.width(), 1), height()});
    if (!img && hasParent())
        img = parent().zlist().firstAs<cImage>().get();
    skipOnError([&] {
        if (img)
            img->DrawPartial(surface, area, area.origin());
        else
            surface.hdc().fill(area, requireCanvas(surface).BackColor());
    });
}

bool UILinkTextV2::MouseMove(const MouseEvent& event)
{
    if (event.Button != MouseButton::None)
        return false;

    const bool inside = hitArea_.contains(event.point());
    if (inside != (state_ == WidgetState::Over))
        show(inside ? WidgetState::Over : WidgetState::Normal);
    return inside;
}

bool UILinkTextV2::MouseDown(const MouseEvent& event)
{
    pressed_ = hitArea_.contains(event.point());
    if (pressed_ && state_ != WidgetState::Down)
        show(WidgetState::Down);
    return pressed_;
}

bool UILinkTextV2::MouseUp(const MouseEvent& event)
{
    if (state_ != WidgetState::Down)
        return false;

    show(WidgetState::Over);
    if (!pressed_ || !hitArea_.contains(event.point()))
        return false;
    return isOwnerResult(command_) || parent().requestCommand(command_);
}

void UILinkTextV2::show(WidgetState state)
{
    state_ = state;
    if (Surface* surface = lastSurface_.get()) {
        EraseArea(*surface);
        Draw(*surface);
        lastSurface_.refresh();
    }
}

void UILinkTextV2::OverrideColor(WidgetState whichColor, Color colorRef)
{
    const auto index = static_cast<std::size_t>(whichColor);
    if (index >= colors_.size())
        throw Error(ErrorCode::OutOfRange, "a link has three colours");
    colors_[index] = colorRef;
}

} // namespace nelvox
