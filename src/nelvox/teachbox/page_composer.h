#pragma once

#include "nelvox/imaging/dib_section.h"
#include "nelvox/imaging/window_region.h"
#include "nelvox/teachbox/running_text.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

/// What the teach box shows. A window that was given its shape is whole again when it goes.
struct Page {
    /// It may be higher than what is shown of it.
    cDIBSection picture;
    cDIBSectionRegion shape;
};

/// Paints one page, from the top down: the background, `addText`, the ending, and whatever the caller draws
/// on `surface`. A picture that is missing from the cache raises an error.
class PageComposer {
public:
    /// The page ends in the bottom band, or with an action text in a frame above it. It is at most
    /// `maxHeight` high: the page text is cut after the last line that leaves room for the ending.
    PageComposer(const TeachBoxLayout& layout, const PictureCache& pictures, int maxHeight,
                 std::optional<std::string> actionText = std::nullopt);

    [[nodiscard]] std::vector<HotPiece> addText(std::string_view body, const InlineMediaList& media);
    /// Whether some of the page text, of its pictures or of its action text did not fit.
    [[nodiscard]] bool textWasCut() const { return textWasCut_ || fullHeight() > maxHeight_; }

    /// An action text is set in the bitmap's own font, and in the colour that the page text ended in.
    void end();

    [[nodiscard]] Surface& surface() { return page_->picture; }
    /// Never more than the constructor's `maxHeight`: an action text that is taller on its own is cut too.
    [[nodiscard]] int height() const { return std::min(fullHeight(), maxHeight_); }

    /// The page, which has a shape if the layout has a key colour.
    [[nodiscard]] std::shared_ptr<Page> finish() &&;

private:
    [[nodiscard]] int fullHeight() const { return bottomBandTop_ + layout_.bottomHeight; }
    /// Below the page text, down to the foot of the page.
    [[nodiscard]] int endingHeight() const;
    void measureActionText();
    void paintAction();
    void paintBottomBand();
    void paintBand(int y, int sourceY, int height);
    void paintActionFrame(const cDIBSection& frame, const Rect& area);
    [[nodiscard]] Rect actionTextArea(int top) const;

    const TeachBoxLayout& layout_;
    const PictureCache& pictures_;
    std::shared_ptr<cDIBSection> background_;
    std::shared_ptr<Page> page_ = std::make_shared<Page>();
    std::optional<std::string> actionText_;
    int actionTextHeight_ = 0;
    int maxHeight_;
    int bottomBandTop_ = 0;
    bool textWasCut_ = false;
};

/// The collapsed box: the first and the last rows of the background. It has a shape whatever the key colour
/// is. Raises an error if the layout does not give both heights.
[[nodiscard]] std::shared_ptr<Page> composeStrip(const TeachBoxLayout& layout, const PictureCache& pictures);

} // namespace nelvox
