#pragma once

#include "nelvox/core/engine_services.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvox {

/// The font of the page text.
struct FontSpec {
    /// Without one, the text is set in the font that the page already has.
    std::optional<std::string> face;
    /// Points, times `gPixelScale`.
    double size = 0;
    bool bold = false;
};

/// What the layout's "teachbox" element says about the look of the box. Lengths are pixels.
struct TeachBoxLayout {
    /// The ids of the box's pictures in the engine's cache.
    static constexpr std::string_view backgroundId = "TBBKG";
    static constexpr std::string_view actionFrameId = "ATBKG";
    static constexpr std::string_view actionIconId = "ATICON";

    /// Also loads the pictures. Raises an error at the first attribute that is missing or does not convert,
    /// and keeps what it had read by then.
    void read(const XmlElement& meta, EngineServices& engine);

    int boxWidth = 0;
    /// The bands of the background. The middle one repeats down the page.
    int topHeight = 0;
    int middleHeight = 0;
    int bottomHeight = 0;

    FontSpec fontSpec;
    Color hotTextColor = colors::black;
    Color textColor = colors::black;
    /// The colour that is cut out of the box; black leaves a page rectangular.
    Color transColor = colors::black;

    /// Margins, each measured from its own edge of the box.
    int textLeft = 0;
    int textRight = 0;
    int actionTextLeft = 0;
    int actionTextRight = 0;
    /// Inside the action area, above and below its text.
    int actionTextTop = 0;
    /// Between the page text and the action area.
    int tbatGap = 0;

    /// Where a press drags the box.
    Rect titleRect;
    /// Every attribute of the element, keyed by name.
    Collection<std::string> layoutAttributes;
};

} // namespace nelvox
