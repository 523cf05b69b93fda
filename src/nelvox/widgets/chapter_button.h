#pragma once

#include "nelvox/core/surfaces.h"
#include "nelvox/imaging/multistate_image.h"

#include <array>
#include <string>

namespace nelvox {

/// An entry of the main menu: a picture with the chapter's title, which opens the chapter, and beside it
/// a drop button, which asks for the chapter's objectives.
class UIChapterButton : public Widget {
public:
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override;
    void Cleanup() override;

    /// These do not refresh the surface.
    void Draw(Surface& surface) override;
    void Draw(NothingValue);

    bool MouseMove(const MouseEvent& event) override;
    bool MouseDown(const MouseEvent& event) override;
    bool MouseUp(const MouseEvent& event) override;

    [[nodiscard]] int Left() const { return bounds_.left; }
    [[nodiscard]] int Top() const { return bounds_.top; }
    void setLeft(int left);
    void setTop(int top);
    [[nodiscard]] int height() const { return bounds_.height() + 1; }
    /// The gap that the element asks for between two buttons.
    [[nodiscard]] int margin() const { return margin_; }

    /// Both parts go back to their normal state, without drawing.
    void Reset();

    std::string Title;
    /// The chapter's id.
    std::string Chapter;
    /// Whether the check mark is drawn.
    bool Complete = false;

private:
    void readTitleStyle(const XmlElement& meta);
    void drawTitle(DeviceContext& hdc, const TextStyle& style, Point shift) const;
    void moveDropButton(Point to);
    [[nodiscard]] bool hits(const Rect& part, const MouseEvent& event) const;
    void showMain(WidgetState state);
    void showDropButton(WidgetState look);

    std::string mediaRef_;
    /// These two end on their last pixel, which takes no mouse event.
    Rect bounds_;
    Rect dropRect_;
    UIMultistateImage dropButton_;
    std::string dropCommand_;
    cImage checkMark_;
    Point checkOffset_;
    Point titleOffset_;
    Font font_;
    std::array<Color, 3> titleColors_{};
    int margin_ = 0;

    WidgetState mainState_ = WidgetState::Normal;
    WidgetState dropState_ = WidgetState::Normal;
    bool pressed_ = false;
    LastSurface lastSurface_;
};

} // namespace nelvox
