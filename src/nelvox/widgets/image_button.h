#pragma once

#include "nelvox/core/surfaces.h"
#include "nelvox/core/widget.h"
#include "nelvox/widgets/button_cells.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvox {

/// The layout's `button`: one cell of a picture for each state, an optional caption, and a command.
/// It takes the mouse only where it was last drawn.
class UIButtonV2 : public Widget {
public:
    /// A size that was set beforehand is kept.
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override;
    void Cleanup() override;

    void Draw(Surface& surface) override;
    /// Redraws it where it was last drawn.
    void Draw(NothingValue);

    bool MouseMove(const MouseEvent& event) override;
    bool MouseDown(const MouseEvent& event) override;
    bool MouseUp(const MouseEvent& event) override;

    /// Evaluated at each call; these raise an error for a position that is missing or cannot be evaluated.
    [[nodiscard]] int Left() const;
    [[nodiscard]] int Top() const;

    /// False until `initialize` has succeeded. Setting it redraws nothing.
    [[nodiscard]] bool Visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }

    /// A disabled button withdraws its shortcut keys, unless its id is "Next".
    [[nodiscard]] bool Enabled() const override { return state_ != WidgetState::Disabled; }
    void setEnabled(bool enabled) override;
    /// Ignored while the button is disabled.
    void setState(WidgetState state);
    /// Evaluates the element's `state` again, for when the globals in it have changed.
    void UpdateState();

    [[nodiscard]] std::string Command() const override { return cmd; }
    /// What a click does. It may destroy the button's screen.
    void runCommand();

    int width = 0;
    int height = 0;
    std::string mediaRef;
    std::string Caption;
    std::string cmd;

private:
    void readState(const XmlElement& meta);
    void readCaption(const XmlElement& meta);
    void readCells(const XmlElement& meta, Size picture);

    [[nodiscard]] int evaluate(const std::optional<std::string>& expression) const;
    [[nodiscard]] bool showsEnabledAtOnce() const;
    void show(WidgetState state);
    void withdrawHand();
    void addShortcuts();
    void removeShortcuts();

    std::optional<std::string> x_;
    std::optional<std::string> y_;
    Rect bounds_;
    ButtonCells cells_;
    std::string stateExpression_;
    std::vector<std::string> shortcutKeys_;
    Font font_;
    PerButtonState<Color> captionColors_{};

    WidgetState state_ = WidgetState::Normal;
    bool visible_ = false;
    bool pressed_ = false;
    LastSurface lastSurface_;
};

} // namespace nelvox
