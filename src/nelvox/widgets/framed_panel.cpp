#include "nelvox/widgets/framed_panel.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/core/surfaces.h"

namespace nelvox {
namespace {

/// Marks the pixels of the composed frame that no piece covers.
constexpr Color uncovered = colors::magenta;
constexpr int borderPenWidth = 2;

} // namespace

void UIFrame::initialize(WidgetOwner& newParent, const XmlElement& meta)
{
    setParent(newParent);
    libmgr = newParent.libmgr();
    setID(meta.attribute("id").value_or(""));

    if (const auto src = meta.attribute("src")) {
        frameImage_ = libmgr->LoadMedia(*src);
        if (const auto key = colorAttribute(meta, "transparentcolor"))
            frameImage_->setTransparentColor(*key);
    }
    bkgColor_ = colorAttribute(meta, "bkgcolor").value_or(colors::white);
    shapeColor_ = colorAttribute(meta, "shapecolor");

    const auto pieces = meta.children();
    for (const XmlElement& piece : pieces)
        skipOnError([&] { pieces_.LoadFramePiece(piece); });
    if (frameImage_ && pieces.empty())
        pieces_.cutIntoGrid(frameImage_->size());
    if (frameImage_)
        pieces_.keepInside(frameImage_->size());
}

void UIFrame::Cleanup()
{
    Widget::Cleanup();
    libmgr.reset();
    frameImage_.reset();
    windowRegion_.Destroy();
}

void UIFrame::Draw(Surface& surface)
{
    Canvas& canvas = requireCanvas(surface);
    if (!frameImage_)
        throw Error(ErrorCode::ObjectNotSet, "the frame has no picture");

    const bool bordered = canvas.BorderStyle() == Border::Single;
    const Point origin = bordered ? Point{1, 1} : Point{};
    cDIBSection composed;
    composed.Create(canvas.clientSize());
    composed.setTransparentColor(uncovered);
    if (bordered)
        composed.hdc().rectangle(composed.bounds(), {shapeColor_.value_or(colors::black), borderPenWidth},
                                 uncovered);
    else
        composed.Clear(uncovered);
    pieces_.paint(*frameImage_, composed.hdc(), Rect::at(origin, composed.size()));

    canvas.setBackColor(bkgColor_);
    composed.PaintPicture(canvas.hdc(), {}, Rect::at(origin, composed.size()));
    if (shapeColor_) {
        windowRegion_.Create(composed, *shapeColor_);
        windowRegion_.setApplied(canvas, true);
    }
}

} // namespace nelvox
