#pragma once

#include "nelvox/teachbox/box_layout.h"
#include "nelvox/teachbox/inline_media.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

/// The part of a hot phrase that stands on one line.
struct HotPiece {
    Rect area;
    /// The whole phrase.
    std::string key;
};

struct RunningText {
    /// Of the text or of the lowest picture, and never below the limit.
    int bottom = 0;
    std::vector<HotPiece> hotPieces;
    /// Whether a line of text, or a part of a picture, lay below the limit.
    bool cut = false;
};

/// Draws the text of a page and its inline pictures, from the layout's top band down to `limit`. The text
/// ends with the last whole line above it.
///
/// The pictures are drawn at the first run or tag, so only an image tag that opens the text can move one
/// beforehand. The surface's own text style is left transparent, and in the colour that the text ended in.
[[nodiscard]] RunningText DisplayText(std::string_view text, Surface& surface, const TeachBoxLayout& layout,
                                      const InlineMediaList& media,
                                      int limit = std::numeric_limits<int>::max());

} // namespace nelvox
