#pragma once

#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/system/xml.h"

#include <array>

namespace nelvox {

/// The four corners and four edges of a frame, as parts of one picture. A piece that was never set is the
/// picture's top left pixel.
class FramePieces {
public:
    FramePieces();

    /// Sets the piece that the element's `id` names, if any. Raises an error if one of its numbers is
    /// missing.
    void LoadFramePiece(const XmlElement& meta);
    /// Takes the outer cells of a three by three grid.
    void cutIntoGrid(Size picture);
    /// Moves back the pieces that reach past the picture's right or bottom edge.
    void keepInside(Size picture);

    /// Draws the frame just inside `area`, repeating the edges, and leaves the middle as it is.
    void paint(const cDIBSection& picture, DeviceContext& hdc, const Rect& area) const;

    [[nodiscard]] int bottomEdgeHeight() const { return pieces_[BottomMid].height(); }

private:
    enum Piece { TopLeft, TopMid, TopRight, MidLeft, MidRight, BottomLeft, BottomMid, BottomRight, Count };

    std::array<Rect, Count> pieces_;
};

} // namespace nelvox
