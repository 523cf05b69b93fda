#include "nelvox/widgets/image_button.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/widgets/layout_expression.h"

namespace nelvox {
namespace {

/// This button keeps its shortcut keys while it is disabled.
constexpr std::string_view nextButtonId = "Next";

} // namespace

void UIButtonV2::initialize(WidgetOwner& newParent, const XmlElement& meta)
{
    setParent(newParent);
    setID(meta.requiredAttribute("id"));
    mediaRef = meta.requiredAttribute("src");
    const auto picture = loadKeyedPicture(newParent.libmgr(), mediaRef, meta);
    x_ = meta.attribute("x");
    y_ = meta.attribute("y");
    cmd = meta.attribute("command").value_or(std::string(dialogResultPrefix) + ID());

    shortcutKeys_ = split(meta.attribute("shortcut").value_or(""), "|");
    addShortcuts();
    readState(meta);
    readCaption(meta);
    readCells(meta, picture->size());
    visible_ = true;
}

void UIButtonV2::readState(const XmlElement& meta)
{
    stateExpression_ = meta.attribute("state").value_or("");
    if (!meta.has("state"))
        setEnabled(true);
    else if (const auto enabled = parseBoolean(stateExpression_))
        setEnabled(*enabled);
    else
        skipOnError([this] { setEnabled(evaluate(stateExpression_) != 0); });
}

void UIButtonV2::readCaption(const XmlElement& meta)
{
    const auto caption = meta.attribute("caption");
    if (!caption)
        return;

    Caption = *caption;
    font_ = Font::inPoints(meta.attribute("font").value_or(""), meta.number("size").value_or(0) * gPixelScale,
                           meta.boolean("bold").value_or(false));
    const Color normal = colorAttribute(meta, "color").value_or(colors::black);
    const auto orNormal = [&](std::string_view name) { return colorAttribute(meta, name).value_or(normal); };
    captionColors_ = {normal, orNormal("overcolor"), orNormal("downcolor"), orNormal("disabledcolor")};
}

void UIButtonV2::readCells(const XmlElement& meta, Size picture)
{
    const bool sound = cells_.read(meta, picture);
    if (width == 0) {
        width = cells_.size().width;
        height = cells_.size().height;
    }
    // A state or a caption makes a button worth showing in spite of a faulty cell.
    if (!sound && !meta.has("state") && !meta.has("caption"))
        throw Error(ErrorCode::InvalidArgument, "the cells of button " + ID());
}

void UIButtonV2::Cleanup()
{
    removeShortcuts();
    withdrawHand();
    Widget::Cleanup();
    lastSurface_.reset();
}

int UIButtonV2::Left() const
{
    return evaluate(x_);
}

int UIButtonV2::Top() const
{
    return evaluate(y_);
}

int UIButtonV2::evaluate(const std::optional<std::string>& expression) const
{
    if (!expression)
        throw Error(ErrorCode::InvalidUseOfNull, "the position of button " + ID());
    return EvalLayoutValue(*expression, parent(), OtherWords::NameGlobals);
}

void UIButtonV2::Draw(Surface& surface)
{
    if (!visible_)
        return;

    lastSurface_.remember(surface);
    bounds_ = Rect::at({Left(), Top()}, {width, height});

    EngineServices& engine = parent().libmgr();
    const Rect cell = Rect::at(cells_.origin(state_, engine), bounds_.size());
    engine.LoadMedia(mediaRef)->PaintPicture(surface.hdc(), bounds_.origin(), cell);
    if (!Caption.empty()) {
        const TextStyle style{.font = font_, .color = captionColors_.at(static_cast<std::size_t>(state_))};
        surface.hdc().drawText(style, Caption, bounds_, centeredText);
    }

    if (const Canvas* canvas = asCanvas(surface); canvas && canvas->Tag != fullRedrawTag)
        refreshIfPersistent(surface);
}

void UIButtonV2::Draw(NothingValue)
{
    if (Surface* surface = lastSurface_.forRedraw())
        skipOnError([&] { Draw(*surface); });
}

bool UIButtonV2::MouseMove(const MouseEvent& event)
{
    if (event.Button != MouseButton::None || !Enabled())
        return false;

    const bool inside = bounds_.contains(event.point());
    if (inside != (state_ == WidgetState::Over)) {
        skipOnError([&] { (inside ? showHandCursor : showDefaultCursor)(*parent().Host()); });
        show(inside ? WidgetState::Over : WidgetState::Normal);
    }
    return inside;
}

bool UIButtonV2::MouseDown(const MouseEvent& event)
{
    if (!Enabled())
        return false;

    pressed_ = bounds_.contains(event.point());
    if (pressed_ && state_ != WidgetState::Down)
        show(WidgetState::Down);
    return pressed_;
}

bool UIButtonV2::MouseUp(const MouseEvent& event)
{
    if (state_ != WidgetState::Down)
        return false;

    show(WidgetState::Over);
    if (!pressed_ || !bounds_.contains(event.point()))
        return false;

    // The command may replace the screen that owns this button.
    const auto alive = keepAlive();
    runCommand();
    if (cells_.isToggle())
        Draw(Nothing);
    return true;
}

void UIButtonV2::show(WidgetState state)
{
    state_ = state;
    Draw(Nothing);
    lastSurface_.refresh();
}

void UIButtonV2::withdrawHand()
{
    // A button that is disabled or gone never sees the pointer leave.
    if (state_ == WidgetState::Over)
        skipOnError([this] { showDefaultCursor(*parent().Host()); });
}

void UIButtonV2::runCommand()
{
    if (isOwnerResult(cmd))
        return;

    const WeakRef engine = parent().libmgr();
    engine->ExecuteCommand(cmd, Nothing);
    if (engine && engine->DisplayManager())
        engine->DisplayManager()->IgnoreNextClick();
}

void UIButtonV2::setState(WidgetState state)
{
    if (!Enabled() || state == state_ || state == WidgetState::Separator)
        return;
    state_ = state;
    Draw(Nothing);
}

void UIButtonV2::UpdateState()
{
    if (!stateExpression_.empty())
        setEnabled(evaluate(stateExpression_) != 0);
}

void UIButtonV2::setEnabled(bool enabled)
{
    if (enabled == Enabled())
        return;

    withdrawHand();
    state_ = enabled ? WidgetState::Normal : WidgetState::Disabled;
    if (showsEnabledAtOnce())
        Draw(Nothing);

    if (ID() == nextButtonId)
        return;
    if (enabled)
        addShortcuts();
    else
        removeShortcuts();
}

bool UIButtonV2::showsEnabledAtOnce() const
{
    const auto* page = hasParent() ? dynamic_cast<const PageOwner*>(&parent()) : nullptr;
    if (!page)
        return true;
    if (page->SettingTB())
        return false;
    const Canvas* canvas = lastSurface_.canvas();
    return Enabled() || (canvas && canvas->AutoRedraw());
}

void UIButtonV2::addShortcuts()
{
    if (!hasParent())
        return;
    for (const std::string& key : shortcutKeys_)
        parent().hotkeys().tryAdd(cmd, key);
}

void UIButtonV2::removeShortcuts()
{
    if (!hasParent())
        return;
    for (const std::string& key : shortcutKeys_)
        parent().hotkeys().tryRemove(key);
}

} // namespace nelvox
