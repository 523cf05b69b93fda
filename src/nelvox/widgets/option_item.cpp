#include "nelvox/widgets/option_item.h"

#include "nelvox/core/condition.h"
#include "nelvox/core/engine_services.h"
#include "nelvox/widgets/option_menu.h"

namespace nelvox {
namespace {

/// The filter level that an id such as "FilterLevel:2" names, if there is one.
XmlElement filterNamedBy(const std::string& id, const EngineServices& engine)
{
    if (findIgnoringCase(id, "filter") == std::string::npos)
        return {};
    const auto document = engine.xFilter();
    if (!document)
        throw Error(ErrorCode::ObjectNotSet, "no filter document is loaded");
    return document->selectSingleNode("//filters/filter[@id=$id]", {{"id", id.substr(id.rfind(':') + 1)}});
}

} // namespace

void UIOptionItemV2::initialize(UIOptionMenuV2& newParent, const XmlElement& meta)
{
    ownerMenu_ = newParent;
    id_ = meta.requiredAttribute("id");
    if (meta.attribute("type") == "separator") {
        state_ = WidgetState::Separator;
        return;
    }

    readLabel(meta);
    if (const auto condition = meta.attribute("enabled"))
        setEnabled(*condition);
    command_ = meta.requiredAttribute("command");
    readShortcut(meta);
}

void UIOptionItemV2::readLabel(const XmlElement& meta)
{
    const EngineServices& engine = ownerMenu_->libmgr();
    if (const auto label = meta.attribute("label")) {
        setText(*label);
    } else if (const XmlElement filter = filterNamedBy(id_, engine)) {
        setText(filter.requiredAttribute("label"));
        setEnabled(engine.FilterLevel() != filter.requiredInt16("id"));
    } else {
        setText("No Label Found.");
    }
}

void UIOptionItemV2::readShortcut(const XmlElement& meta)
{
    const auto shortcut = meta.attribute("shortcut");
    if (!shortcut)
        return;
    const auto keys = split(*shortcut, "|");
    if (keys.empty())
        throw Error(ErrorCode::OutOfRange, "the shortcut of menu row " + id_);

    for (const std::string& key : keys)
        ownerMenu_->parent().hotkeys().tryAdd(command_, key);
    shortcutText_ = keys.front().starts_with('^') ? "Ctrl+" + keys.front().substr(1) : keys.front();
}

void UIOptionItemV2::Cleanup()
{
    ownerMenu_.reset();
    lastSurface_.reset();
}

void UIOptionItemV2::setText(std::string_view text)
{
    labels_ = split(text, "|");
}

bool UIOptionItemV2::Enabled()
{
    const auto* condition = std::get_if<std::string>(&enabledValue_);
    enabledFlag_ = condition ? holds(*condition) : std::get<bool>(enabledValue_);
    if (enabledFlag_ && state_ == WidgetState::Disabled)
        state_ = WidgetState::Normal;
    return enabledFlag_;
}

void UIOptionItemV2::setEnabled(const Variant& value)
{
    if (const auto* truth = value.getIf<bool>())
        enabledValue_ = *truth;
    else
        enabledValue_ = value.toText();
}

bool UIOptionItemV2::holds(std::string_view condition) const
{
    return skipOnError([&] { return EvalCondition(condition, ownerMenu_->libmgr()).isTrue(); })
        .value_or(false);
}

std::string UIOptionItemV2::label() const
{
    std::size_t choice = 0;
    if (labels_.size() > 1)
        choice = holds(labels_.front()) ? 1 : 2;
    return choice < labels_.size() ? labels_[choice] : "";
}

void UIOptionItemV2::SetState(WidgetState state)
{
    if (state == state_ || isSeparator())
        return;
    state_ = state;
    if (Surface* surface = lastSurface_.get()) {
        Draw(*surface, unmoved, unmoved, EnabledCheck::Keep);
        lastSurface_.refresh();
    }
}

void UIOptionItemV2::forgetPicture()
{
    lastSurface_.reset();
    SetState(WidgetState::Normal);
}

void UIOptionItemV2::Draw(Surface& surface, int X, int Y, EnabledCheck check)
{
    lastSurface_.remember(surface);
    if (check == EnabledCheck::Update)
        Enabled();
    origin_ = {X == unmoved ? origin_.x : X, Y == unmoved ? origin_.y : Y};

    if (isSeparator())
        drawSeparator(surface.hdc());
    else
        drawBox(surface.hdc());
}

void UIOptionItemV2::drawSeparator(DeviceContext& hdc) const
{
    const UIOptionMenuV2& menu = *ownerMenu_;
    const Point start = origin_ + Point{0, menu.itemHeight / 4};
    hdc.line(start, start + Point{menu.itemWidth - 1, 0}, menu.StateColors(state_).outline);
}

void UIOptionItemV2::drawBox(DeviceContext& hdc)
{
    if (!enabledFlag_)
        state_ = WidgetState::Disabled;
    const UIOptionMenuV2& menu = *ownerMenu_;
    const StateColorSet& look = menu.StateColors(state_);

    hitRect_ = Rect::at(origin_, {menu.itemWidth, menu.itemHeight});
    hdc.roundedRectangle(hitRect_, menu.cornerRadius, {look.outline}, look.bkg);
    hdc.textOut({menu.font(), look.txt}, origin_ + Point{menu.itemTextLeft, menu.itemTextTop}, label());
    hdc.textOut({menu.font(), look.shortcut}, origin_ + Point{menu.shortcutLeft, menu.itemTextTop},
                shortcutText_);
}

} // namespace nelvox
