#pragma once

#include "nelvox/core/widget.h"
#include "nelvox/widgets/smooth_text.h"

#include <string>

namespace nelvox {

class cImage;

/// The layout's `smoothtext`: its own text or the value of a global, on one line or wrapped. With an `href`
/// it is a link. Its location and its global are read again at every draw.
class UITextV2 : public Widget {
public:
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override;

    void Draw(Surface& surface) override { Draw(surface, nullptr); }
    /// First wipes out the old text with `eraseImage`, always on the engine's offscreen box.
    void Draw(Surface& surface, const cImage* eraseImage);

    /// Restores what the last draw covered from `img`, and hides the text.
    void EraseArea(Surface& surface, const cImage& img);
    /// Measured as plain text, so it may be a pixel or two from what is drawn.
    [[nodiscard]] int EstimatedBottom(Surface& surface);
    /// Of the last draw.
    [[nodiscard]] int height() const { return drawn_.height; }

    /// Setting it redraws nothing.
    [[nodiscard]] bool Visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }

    bool MouseMove(const MouseEvent& event) override;
    bool MouseDown(const MouseEvent& event) override;
    bool MouseUp(const MouseEvent& event) override;

    /// Whether it takes the mouse; set for a link.
    bool MouseEvents = false;

private:
    void readStyle(const XmlElement& meta);
    void update();
    void erase(const cImage& background) const;
    void repaintLink();
    [[nodiscard]] bool isUnder(const MouseEvent& event) const;

    std::string text_;
    std::string valueName_;
    std::string location_;
    std::string href_;
    SmoothTextStyle style_;
    Color overColor_ = colors::black;
    bool lineWrap_ = false;

    /// The location; after a one-line draw, just the line.
    Rect area_;
    DrawnText drawn_;
    bool visible_ = false;
    bool hovered_ = false;
    bool justOpened_ = false;
};

} // namespace nelvox
