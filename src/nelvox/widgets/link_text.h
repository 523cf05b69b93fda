#pragma once

#include "nelvox/core/objective.h"
#include "nelvox/core/surfaces.h"
#include "nelvox/imaging/multistate_image.h"

#include <array>
#include <memory>
#include <string>

namespace nelvox {

/// The layout's `hyperlink`, and a row of a list of objectives: a text with an optional bullet. It does not
/// run its command, but leaves it with its owner's `requestCommand`.
class UILinkTextV2 : public Widget {
public:
    enum class Pass { Paint, MeasureOnly };

    /// Never fails: what the element lacks is zero, empty or black. A command that was set before is kept.
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override;
    void Cleanup() override;

    void Draw(Surface& surface) override { Draw(surface, Pass::Paint); }
    /// Either pass settles where the row takes the mouse, and returns its `height`. Raises an error for a
    /// bitmap.
    int Draw(Surface& surface, Pass pass);
    /// Wipes out the text, not the bullet: with `img`, else with the owner's background picture, else with
    /// the surface's background colour.
    void EraseArea(Surface& surface, const cImage* img = nullptr);

    bool MouseMove(const MouseEvent& event) override;
    bool MouseDown(const MouseEvent& event) override;
    bool MouseUp(const MouseEvent& event) override;

    /// Of the last draw, and a pixel more.
    [[nodiscard]] int width() const { return saturatedSum(hitArea_.width(), 1); }
    [[nodiscard]] int height() const { return saturatedSum(hitArea_.height(), 1); }

    [[nodiscard]] std::string Command() const override { return command_; }
    void setCommand(std::string command) { command_ = std::move(command); }

    /// Makes the row lead to the objective, under its title as written. In the layout's own text an "&"
    /// underlines the next letter, and "&&" shows one "&"; a title's every "&" shows.
    void showObjective(const cObjective& objective);

    /// Takes effect at the next draw. Raises `OutOfRange` for a state other than normal, over and down.
    void OverrideColor(WidgetState whichColor, Color colorRef);

    int X = 0;
    int Y = 0;
    int TextOffsetX = 0;
    int TextOffsetY = 0;
    /// If it is 0, the next draw sets it to the rest of the surface's width.
    int TextWidth = 0;
    std::string Text;

    std::string bulletImageRef;
    /// A row whose bullet is not visible is set in italics.
    bool BulletVisible = true;
    bool useMultiState = false;
    std::shared_ptr<UIMultistateImage> multiBullet;
    /// Names the state of `multiBullet` that is shown.
    int currentStatus = 0;

private:
    void readBullet(const XmlElement& meta);
    [[nodiscard]] Font font() const;
    [[nodiscard]] TextFormat format() const;
    void layOut(int surfaceWidth);
    void drawBullet(Surface& surface);
    void show(WidgetState state);

    std::string command_;
    TextFormat::Ampersand ampersand_ = TextFormat::Ampersand::Prefix;
    Font font_;
    std::array<Color, 3> colors_{};
    bool lineWrap_ = false;

    Rect textArea_;
    Rect hitArea_;
    WidgetState state_ = WidgetState::Normal;
    bool pressed_ = false;
    LastSurface lastSurface_;
};

} // namespace nelvox
