#include "nelvox/widgets/frame_pieces.h"

#include <algorithm>

namespace nelvox {
namespace {

/// In the order of `FramePieces::Piece`.
constexpr std::array<std::string_view, 8> pieceIds{"topleft",  "topmid",     "topright",  "midleft",
                                                   "midright", "bottomleft", "bottommid", "bottomright"};

void tileAcross(const cDIBSection& picture, DeviceContext& hdc, const Rect& piece, Point start, int limit)
{
    if (piece.empty())
        return;
    for (Point at = start; at.x < limit; at.x += piece.width()) {
        const Size size{std::min(piece.width(), limit - at.x), piece.height()};
        picture.PaintPicture(hdc, at, Rect::at(piece.origin(), size));
    }
}

void tileDown(const cDIBSection& picture, DeviceContext& hdc, const Rect& piece, Point start, int limit)
{
    if (piece.empty())
        return;
    for (Point at = start; at.y < limit; at.y += piece.height()) {
        // A last piece that is cut short also covers the first row of the corner under it.
        const Size size{piece.width(), std::min(piece.height(), limit - at.y + 1)};
        picture.PaintPicture(hdc, at, Rect::at(piece.origin(), size));
    }
}

} // namespace

FramePieces::FramePieces()
{
    pieces_.fill({0, 0, 1, 1});
}

void FramePieces::LoadFramePiece(const XmlElement& meta)
{
    const Rect piece = Rect::at({meta.requiredPixels("left"), meta.requiredPixels("top")},
                                {meta.requiredPixels("width"), meta.requiredPixels("height")});
    const auto* id = std::ranges::find(pieceIds, meta.attribute("id").value_or(""));
    if (id != pieceIds.end())
        pieces_[id - pieceIds.begin()] = piece;
}

void FramePieces::cutIntoGrid(Size picture)
{
    const Size size{picture.width / 3, picture.height / 3};
    const auto cell = [size](int x, int y) { return Rect::at({x, y}, size); };
    const int right = picture.width - size.width;
    const int bottom = picture.height - size.height;
    pieces_ = {cell(0, 0),           cell(size.width, 0),      cell(right, 0), //
               cell(0, size.height), cell(right, size.height),                 //
               cell(0, bottom),      cell(size.width, bottom), cell(right, bottom)};
}

void FramePieces::keepInside(Size picture)
{
    for (Rect& piece : pieces_)
        piece = piece.translated(
            {std::min(picture.width - piece.right, 0), std::min(picture.height - piece.bottom, 0)});
}

void FramePieces::paint(const cDIBSection& picture, DeviceContext& hdc, const Rect& area) const
{
    const auto fromRight = [&](Piece piece) { return area.right - pieces_[piece].width(); };
    const auto fromBottom = [&](Piece piece) { return area.bottom - pieces_[piece].height(); };
    const auto pastLeft = [&](Piece piece) { return area.left + pieces_[piece].width(); };
    const auto pastTop = [&](Piece piece) { return area.top + pieces_[piece].height(); };

    picture.PaintPicture(hdc, area.origin(), pieces_[TopLeft]);
    picture.PaintPicture(hdc, {fromRight(TopRight), area.top}, pieces_[TopRight]);
    picture.PaintPicture(hdc, {area.left, fromBottom(BottomLeft)}, pieces_[BottomLeft]);
    picture.PaintPicture(hdc, {fromRight(BottomRight), fromBottom(BottomRight)}, pieces_[BottomRight]);

    tileAcross(picture, hdc, pieces_[TopMid], {pastLeft(TopLeft), area.top}, fromRight(TopRight));
    tileAcross(picture, hdc, pieces_[BottomMid], {pastLeft(BottomLeft), fromBottom(BottomMid)},
               fromRight(BottomRight));
    tileDown(picture, hdc, pieces_[MidLeft], {area.left, pastTop(TopLeft)}, fromBottom(BottomLeft));
    tileDown(picture, hdc, pieces_[MidRight], {fromRight(MidRight), pastTop(TopRight)},
             fromBottom(BottomRight));
}

} // namespace nelvox
