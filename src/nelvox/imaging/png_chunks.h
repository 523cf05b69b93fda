#pragma once

#include "nelvox/platform/graphics/geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The structure of a PNG file: its signature, its chunks and the rules for their order.
namespace nelvox {

enum PNGColorTypes : std::uint8_t {
    pngeGrayscale = 0,
    pngeRGB = 2,
    pngePalette = 3,
    pngeGrayscaleAlpha = 4,
    pngeRGBAlpha = 6,
};

struct PNGCHUNK {
    std::int32_t ChkLength = 0;
    std::string ChkType;
    std::vector<std::uint8_t> ChkData;
    std::int32_t ChkCRC = 0; ///< Never checked: stored artwork may have wrong ones.
};

struct PNGHEADER {
    Size size;
    int BitDepth = 0;
    PNGColorTypes ColorType = pngeGrayscale;
    bool interlaced = false;

    [[nodiscard]] int BitsPerPixel() const;
};

/// A file whose structure is sound. Its pixel data may still be corrupt.
struct PngFile {
    PNGHEADER header;
    /// In file order. The first IDAT chunk holds the data of them all.
    std::vector<PNGCHUNK> chunks;
    bool hasEmptyIDAT = false;

    /// The data of the first chunk of `type`; empty if there is none.
    [[nodiscard]] std::span<const std::uint8_t> dataOf(std::string_view type) const;
};

inline constexpr std::string_view pngSignature = "\x89PNG\r\n\x1A\n";

/// Reads what follows the signature; nothing if it breaks a rule. `found` sees each accepted chunk, and may
/// change it before it is stored.
[[nodiscard]] std::optional<PngFile> readPngChunks(std::string_view bytes,
                                                   const std::function<void(PNGCHUNK&)>& found);

} // namespace nelvox
