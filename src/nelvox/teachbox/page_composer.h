#pragma once

#include "nelvox/imaging/dib_section.h"
#include "nelvox/imaging/window_region.h"
#include "nelvox/teachbox/running_text.h"

#include <memory>
#include <string_view>
#include <vector>

namespace nelvox {

/// What the teach box shows. A window that was given its shape is whole again when it goes.
struct Page {
    /// It may be higher than what is shown of it.
    cDIBSection picture;
    cDIBSectionRegion shape;
};

/// Paints one page, from the top down: the background, `addText`, one of the two endings, and whatever the
/// caller draws on `surface`. A picture that is missing from the cache raises an error.
class PageComposer {
public:
    /// What lies below `maxHeight` is not painted, though it counts for the page's height.
    PageComposer(const TeachBoxLayout& layout, const PictureCache& pictures, int maxHeight);

    [[nodiscard]] std::vector<HotPiece> addText(std::string_view body, const InlineMediaList& media);

    void end();
    /// The text is set in the bitmap's own font, and in the colour that the page text ended in.
    void endWithAction(std::string_view actionText, const PictureCache& pictures);

    [[nodiscard]] Surface& surface() { return page_->picture; }
    [[nodiscard]] int height() const { return bottomBandTop_ + layout_.bottomHeight; }

    /// The page, which has a shape if the layout has a key colour.
    [[nodiscard]] std::shared_ptr<Page> finish() &&;

private:
    void paintBand(int y, int sourceY, int height);
    void paintActionFrame(const cDIBSection& frame, const Rect& area);

    const TeachBoxLayout& layout_;
    std::shared_ptr<cDIBSection> background_;
    std::shared_ptr<Page> page_ = std::make_shared<Page>();
    int bottomBandTop_ = 0;
};

/// The collapsed box: the first and the last rows of the background. It has a shape whatever the key colour
/// is. Raises an error if the layout does not give both heights.
[[nodiscard]] std::shared_ptr<Page> composeStrip(const TeachBoxLayout& layout, const PictureCache& pictures);

} // namespace nelvox
