#pragma once

#include "nelvox/imaging/png_image.h"
#include "nelvox/imaging/private/png_scanlines.h"

#include <array>

namespace nelvox {

/// Turns the samples of one PNG file, of any colour type and depth, into pixels.
class PngPixelConverter {
public:
    struct Pixel {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t alpha = 255;
    };

    explicit PngPixelConverter(const PngFile& file);

    /// Raises an error for an index past the end of a palette with transparency. Past any other palette
    /// lies black.
    [[nodiscard]] PNGIMAGE convert(PngScanlines scanlines) const;

private:
    void MakeGrayPalette();
    void ReadPalette(std::span<const std::uint8_t> colors, std::span<const std::uint8_t> alphas);
    void convertRow(const PngScanlines::Row& row, PNGIMAGE& image) const;
    [[nodiscard]] Pixel lookUp(const std::uint8_t* samples, std::size_t x) const;

    PNGHEADER header_;
    bool hasAlpha_;
    std::array<Pixel, 256> palette_;
    std::size_t indexLimit_ = palette_.size();
};

} // namespace nelvox
