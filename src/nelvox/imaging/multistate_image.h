#pragma once

#include "nelvox/imaging/layout_image.h"

#include <string>
#include <vector>

namespace nelvox {

/// The layout's `multistate`: a vertical strip of equally high pictures, each with a name.
class UIMultistateImage : public Widget {
public:
    /// As X or Y, this and any other negative number leave the image where it is.
    static constexpr int unmoved = -1;

    /// Never fails: what the element lacks keeps its default.
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override;
    void Cleanup() override;

    /// Draws the state that the element's global names.
    void Draw(Surface& surface) override { DrawAt(surface, unmoved, unmoved); }
    void DrawAt(Surface& surface, int X, int Y);
    /// Draws the state whose name is exactly the value's text, if there is one. The position stays.
    void Draw(Surface& surface, const Variant& useThisValue, int X = unmoved, int Y = unmoved);

    [[nodiscard]] cImage& ImageObject() { return image_; }
    [[nodiscard]] int width() const { return image_.width(); }
    /// Of one state.
    [[nodiscard]] int height() const { return stateHeight_; }

private:
    cImage image_;
    std::vector<std::string> states_;
    int stateHeight_ = 0;
    std::string valueName_;
};

} // namespace nelvox
