#pragma once

#include "nelvox/core/surfaces.h"
#include "nelvox/core/widget.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nelvox {

class UIOptionMenuV2;

/// A row of an option menu: a label and a shortcut in a rounded box, or a separator line. The menu places
/// it and handles the mouse for it.
class UIOptionItemV2 {
public:
    /// As X or Y, this leaves the row where it is.
    static constexpr int unmoved = -1;

    enum class EnabledCheck { Keep, Update };

    /// Adds its shortcut keys to the hot keys of the menu's owner. Raises an error for whatever is missing.
    void initialize(UIOptionMenuV2& newParent, const XmlElement& meta);
    void Cleanup();

    void Draw(Surface& surface, int X, int Y, EnabledCheck check);

    [[nodiscard]] const std::string& ID() const { return id_; }
    [[nodiscard]] const std::string& Command() const { return command_; }
    /// A label, or "condition|label if true|label if false".
    void setText(std::string_view text);

    /// Evaluates the row's condition; one that fails is false.
    bool Enabled();
    /// Any value but a Boolean is taken as the text of a condition.
    void setEnabled(const Variant& value);

    [[nodiscard]] WidgetState State() const { return state_; }
    [[nodiscard]] bool isSeparator() const { return state_ == WidgetState::Separator; }
    /// Shows a changed state at once. A separator and a disabled row stay as they are.
    void SetState(WidgetState state);
    /// For when its picture is gone: back to normal, and nothing is drawn until the next `Draw`.
    void forgetPicture();

    /// False for a row that was disabled when it was last asked, or that was never drawn.
    [[nodiscard]] bool PointIsIn(int X, int Y) const { return enabledFlag_ && hitRect_.contains({X, Y}); }
    [[nodiscard]] int Left() const { return hitRect_.left; }
    [[nodiscard]] int Top() const { return hitRect_.top; }

private:
    void readLabel(const XmlElement& meta);
    void readShortcut(const XmlElement& meta);
    [[nodiscard]] bool holds(std::string_view condition) const;
    [[nodiscard]] std::string label() const;
    void drawSeparator(DeviceContext& hdc) const;
    void drawBox(DeviceContext& hdc);

    WeakRef<UIOptionMenuV2> ownerMenu_;
    std::string id_;
    std::string command_;
    std::vector<std::string> labels_;
    std::string shortcutText_;
    std::variant<bool, std::string> enabledValue_ = true;

    bool enabledFlag_ = false;
    WidgetState state_ = WidgetState::Normal;
    Point origin_;
    Rect hitRect_;
    LastSurface lastSurface_;
};

} // namespace nelvox
