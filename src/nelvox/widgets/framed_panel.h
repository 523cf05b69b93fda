#pragma once

#include "nelvox/core/widget.h"
#include "nelvox/imaging/window_region.h"
#include "nelvox/widgets/frame_pieces.h"

#include <memory>
#include <optional>

namespace nelvox {

/// The layout's `frame`: a border around the whole of a picture box or form, and a colour inside it. With a
/// `shapecolor` it also cuts the window to the border's outline, until it is cleaned up.
class UIFrame : public Widget {
public:
    /// Fails only for a parent without an engine.
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override;
    void Cleanup() override;

    /// Replaces all that the surface shows. Raises an error for a bitmap, and if the element had no `src`.
    void Draw(Surface& surface) override;

    WeakRef<EngineServices> libmgr;
    /// Has no effect.
    int cornerRadius = 0;

private:
    std::shared_ptr<cDIBSection> frameImage_;
    FramePieces pieces_;
    Color bkgColor_ = colors::white;
    std::optional<Color> shapeColor_;
    cDIBSectionRegion windowRegion_;
};

} // namespace nelvox
