#include "nelvox/imaging/private/png_pixels.h"

#include "nelvox/platform/automation/error.h"

#include <algorithm>

namespace nelvox {
namespace {

using Pixel = PngPixelConverter::Pixel;

template <typename PixelAt>
void writeRow(const PngScanlines::Row& row, PNGIMAGE& image, PixelAt pixelAt)
{
    const std::size_t count = row.pixelCount;
    const std::size_t step = row.step;

    std::uint8_t* bgr = image.colors().pixel(row.first);
    for (std::size_t x = 0; x < count; ++x) {
        const Pixel pixel = pixelAt(x);
        const std::size_t offset = x * step * bytesPerPixel;
        bgr[offset] = pixel.blue;
        bgr[offset + 1] = pixel.green;
        bgr[offset + 2] = pixel.red;
    }
    if (!image.hasAlpha)
        return;

    std::uint8_t* alpha = image.alpha(row.first);
    for (std::size_t x = 0; x < count; ++x)
        alpha[x * step] = pixelAt(x).alpha;
}

} // namespace

PngPixelConverter::PngPixelConverter(const PngFile& file)
    : header_(file.header),
      hasAlpha_(header_.ColorType == pngeGrayscaleAlpha || header_.ColorType == pngeRGBAlpha)
{
    // Only a palette heeds tRNS: stored artwork may rely on grey and RGB pictures staying opaque.
    if (header_.ColorType == pngePalette)
        ReadPalette(file.dataOf("PLTE"), file.dataOf("tRNS"));
    else if (header_.ColorType == pngeGrayscale)
        MakeGrayPalette();
}

void PngPixelConverter::MakeGrayPalette()
{
    const int brightest = (1 << std::min(header_.BitDepth, 8)) - 1;
    for (int index = 0; index <= brightest; ++index) {
        const auto grey = static_cast<std::uint8_t>(index * 255 / brightest);
        palette_[index] = {grey, grey, grey};
    }
}

void PngPixelConverter::ReadPalette(std::span<const std::uint8_t> colors,
                                    std::span<const std::uint8_t> alphas)
{
    const std::size_t entries = std::min(colors.size() / 3, palette_.size());
    for (std::size_t index = 0; index < entries; ++index) {
        palette_[index] = {colors[3 * index], colors[3 * index + 1], colors[3 * index + 2]};
        if (index < alphas.size())
            palette_[index].alpha = alphas[index];
    }
    hasAlpha_ = !alphas.empty();
    if (hasAlpha_)
        indexLimit_ = entries;
}

PNGIMAGE PngPixelConverter::convert(PngScanlines scanlines) const
{
    // Fresh memory costs more than the conversion itself, so pixels take their samples' place where they fit.
    const bool fitsInPlace = !header_.interlaced && header_.BitsPerPixel() == (hasAlpha_ ? 32 : 24);
    PNGIMAGE image{header_.size, hasAlpha_, scanlines.storage()};
    if (!fitsInPlace)
        image.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(image.stride() * image.size.height);
    scanlines.forEachRow([&](const PngScanlines::Row& row) { convertRow(row, image); });
    return image;
}

void PngPixelConverter::convertRow(const PngScanlines::Row& row, PNGIMAGE& image) const
{
    // Of a 16-bit sample only the first byte, the high one, is used.
    const auto sample = [samples = row.samples, pixelBytes = header_.BitsPerPixel() / 8,
                         sampleBytes = header_.BitDepth / 8](std::size_t x, int channel) {
        return samples[x * pixelBytes + channel * sampleBytes];
    };

    switch (header_.ColorType) {
    case pngeGrayscale:
    case pngePalette: return writeRow(row, image, [&](std::size_t x) { return lookUp(row.samples, x); });
    case pngeGrayscaleAlpha:
        return writeRow(row, image, [=](std::size_t x) {
            return Pixel{sample(x, 0), sample(x, 0), sample(x, 0), sample(x, 1)};
        });
    case pngeRGB:
        return writeRow(row, image, [=](std::size_t x) {
            return Pixel{sample(x, 0), sample(x, 1), sample(x, 2)};
        });
    case pngeRGBAlpha:
        return writeRow(row, image, [=](std::size_t x) {
            return Pixel{sample(x, 0), sample(x, 1), sample(x, 2), sample(x, 3)};
        });
    }
}

Pixel PngPixelConverter::lookUp(const std::uint8_t* samples, std::size_t x) const
{
    // Samples of less than a byte are packed from the high bit down.
    const std::size_t firstBit = x * header_.BitDepth;
    const int bits = std::min(header_.BitDepth, 8);
    const std::size_t index = samples[firstBit / 8] >> (8 - bits - firstBit % 8) & ((1 << bits) - 1);
    if (index >= indexLimit_)
        throw Error(ErrorCode::OutOfRange, "a pixel lies past the end of the palette");
    return palette_[index];
}

} // namespace nelvox
