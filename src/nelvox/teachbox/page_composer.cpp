#include "nelvox/teachbox/page_composer.h"

#include <utility>

namespace nelvox {
namespace {

/// Between the edge of the action area and its icon.
constexpr int iconIndent = 5;
/// How far the bottom band reaches up behind the action text.
constexpr int actionOverlap = 3;
/// The action frame's picture has as many parts each way: an edge, the inside and the other edge.
constexpr int frameParts = 3;

/// One column or one row of the action frame.
struct FrameTile {
    int position;
    int source;
};

/// The last tile lies flush with `end`, over the one before it. Inner tiles outside 0 to `limit` are left
/// out.
std::vector<FrameTile> frameTiles(int begin, int end, int tileSize, int limit)
{
    std::vector<FrameTile> tiles;
    const int last = end - tileSize;
    for (int position = begin; position <= last && position < limit; position += tileSize) {
        if (position + tileSize > 0)
            tiles.push_back({position, position == begin ? 0 : tileSize});
    }
    tiles.push_back({last, 2 * tileSize});
    return tiles;
}

int stripHeight(const TeachBoxLayout& layout, std::string_view attribute)
{
    return Variant(layout.layoutAttributes.Item(attribute)).toInt16();
}

} // namespace

PageComposer::PageComposer(const TeachBoxLayout& layout, const PictureCache& pictures, int maxHeight,
                           std::optional<std::string> actionText)
    : layout_(layout), pictures_(pictures), background_(pictures.Item(TeachBoxLayout::backgroundId)),
      actionText_(std::move(actionText)), maxHeight_(maxHeight), bottomBandTop_(layout.topHeight)
{
    page_->picture.Create(layout.boxWidth, maxHeight);
    if (actionText_)
        measureActionText();
    paintBand(0, 0, layout.topHeight);
    if (layout.middleHeight <= 0)
        return;
    for (int y = layout.topHeight; y < maxHeight; y += layout.middleHeight)
        paintBand(y, layout.topHeight, layout.middleHeight);
}

std::vector<HotPiece> PageComposer::addText(std::string_view body, const InlineMediaList& media)
{
    const int textLimit = saturatedDifference(maxHeight_, endingHeight());
    RunningText text = DisplayText(body, page_->picture, layout_, media, textLimit);
    bottomBandTop_ = text.bottom;
    textWasCut_ = text.cut;
    return std::move(text.hotPieces);
}

int PageComposer::endingHeight() const
{
    if (!actionText_)
        return layout_.bottomHeight;
    return layout_.tbatGap + layout_.actionTextTop + actionTextHeight_ - actionOverlap + layout_.bottomHeight;
}

void PageComposer::measureActionText()
{
    const Font& font = page_->picture.hdc().textStyle.font;
    actionTextHeight_ = measureText(font, *actionText_, actionTextArea(0), wrappedText).height();
}

void PageComposer::end()
{
    if (actionText_)
        paintAction();
    else
        paintBottomBand();
}

void PageComposer::paintBottomBand()
{
    paintBand(bottomBandTop_, background_->height() - layout_.bottomHeight, layout_.bottomHeight);
}

void PageComposer::paintAction()
{
    DeviceContext& hdc = page_->picture.hdc();
    const cDIBSection& icon = *pictures_.Item(TeachBoxLayout::actionIconId);

    Rect area{layout_.actionTextLeft, bottomBandTop_ + layout_.tbatGap,
              layout_.boxWidth - layout_.actionTextRight, 0};
    const Point iconAt = area.origin() + Point{iconIndent, layout_.actionTextTop};
    Rect text = actionTextArea(iconAt.y);
    text.bottom = std::min(saturatedSum(text.top, actionTextHeight_), maxPixels);
    area.bottom = text.bottom + layout_.actionTextTop;

    bottomBandTop_ = text.bottom - actionOverlap;
    paintBottomBand();
    paintActionFrame(*pictures_.Item(TeachBoxLayout::actionFrameId), area);
    icon.PaintPicture(hdc, iconAt);
    --text.top;
    hdc.drawText(hdc.textStyle, *actionText_, text, wrappedText);
}

Rect PageComposer::actionTextArea(int top) const
{
    const int iconWidth = pictures_.Item(TeachBoxLayout::actionIconId)->width();
    return {layout_.actionTextLeft + iconIndent + iconWidth, top, layout_.boxWidth - layout_.actionTextRight,
            top};
}

std::shared_ptr<Page> PageComposer::finish() &&
{
    if (layout_.transColor == colors::black)
        return std::move(page_);

    auto shaped = std::make_shared<Page>();
    shaped->picture.Create(layout_.boxWidth, height());
    page_->picture.PaintPicture(shaped->picture.hdc());
    shaped->shape.Create(shaped->picture, layout_.transColor);
    return shaped;
}

void PageComposer::paintBand(int y, int sourceY, int height)
{
    background_->PaintPicture(page_->picture.hdc(), {0, y},
                              Rect::at({0, sourceY}, {layout_.boxWidth, height}));
}

void PageComposer::paintActionFrame(const cDIBSection& frame, const Rect& area)
{
    const Size tile{frame.width() / frameParts, frame.height() / frameParts};
    if (tile.empty())
        return;

    DeviceContext& hdc = page_->picture.hdc();
    const auto columns = frameTiles(area.left, area.right, tile.width, hdc.size().width);
    for (const FrameTile& row : frameTiles(area.top, area.bottom, tile.height, hdc.size().height)) {
        for (const FrameTile& column : columns)
            frame.PaintPicture(hdc, {column.position, row.position},
                               Rect::at({column.source, row.source}, tile));
    }
}

std::shared_ptr<Page> composeStrip(const TeachBoxLayout& layout, const PictureCache& pictures)
{
    const int top = stripHeight(layout, "mintopheight");
    const int bottom = stripHeight(layout, "minbottomheight");
    const cDIBSection& background = *pictures.Item(TeachBoxLayout::backgroundId);

    auto strip = std::make_shared<Page>();
    strip->picture.Create(layout.boxWidth, roundToInt16(top + bottom));
    DeviceContext& hdc = strip->picture.hdc();
    background.PaintPicture(hdc, {0, 0}, {0, 0, layout.boxWidth, top});
    background.PaintPicture(hdc, {0, top},
                            {0, background.height() - bottom, layout.boxWidth, background.height()});
    strip->shape.Create(strip->picture, layout.transColor);
    return strip;
}

} // namespace nelvox
