#include "nelvox/imaging/private/png_scanlines.h"

#include "nelvox/imaging/private/png_filters.h"
#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/graphics/pixels.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace nelvox {
namespace {

struct Grid {
    Point first;
    Size step;
};

constexpr std::array<Grid, 7> adam7{{
    {{0, 0}, {8, 8}},
    {{4, 0}, {8, 8}},
    {{0, 4}, {4, 8}},
    {{2, 0}, {4, 4}},
    {{0, 2}, {2, 4}},
    {{1, 0}, {2, 2}},
    {{0, 1}, {1, 2}},
}};

template <typename Integer>
Integer divideRoundingUp(Integer value, Integer divisor)
{
    return (value + divisor - 1) / divisor;
}

} // namespace

PngScanlines::PngScanlines(const PngFile& file) : filterDistance_(std::max(1, file.header.BitsPerPixel() / 8))
{
    const PNGHEADER& header = file.header;
    if (!PixelBuffer::canHold(header.size))
        throw Error(ErrorCode::Overflow, "the picture has too many pixels");
    if (file.hasEmptyIDAT)
        throw Error(ErrorCode::InvalidPicture, "an IDAT chunk is empty");

    if (header.interlaced) {
        for (const auto& [first, step] : adam7)
            addPass(header, first, step);
    } else {
        addPass(header, {0, 0}, {1, 1});
    }
    InflateData(file.dataOf("IDAT"));
}

void PngScanlines::addPass(const PNGHEADER& header, Point first, Size step)
{
    const Size size{divideRoundingUp(header.size.width - first.x, step.width),
                    divideRoundingUp(header.size.height - first.y, step.height)};
    if (size.empty())
        return;

    const std::size_t rowBits = static_cast<std::size_t>(size.width) * header.BitsPerPixel();
    const std::size_t rowLength = 1 + divideRoundingUp<std::size_t>(rowBits, 8);
    passes_.push_back({first, step, size, byteCount_, rowLength});
    byteCount_ += rowLength * size.height;
}

void PngScanlines::InflateData(std::span<const std::uint8_t> compressed)
{
    bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(byteCount_);
    uLongf inflated = byteCount_;
    if (uncompress(bytes_.get(), &inflated, compressed.data(), compressed.size()) != Z_OK || inflated == 0)
        throw Error(ErrorCode::InvalidPicture, "the pixel data cannot be inflated");
    std::fill(bytes_.get() + inflated, bytes_.get() + byteCount_, 0);
}

void PngScanlines::UnfilterRows()
{
    for (const Pass& pass : passes_) {
        const std::vector<std::uint8_t> zeros(pass.rowLength);
        const std::uint8_t* above = zeros.data();
        for (int y = 0; y < pass.size.height; ++y) {
            std::uint8_t* row = &bytes_[pass.offset + y * pass.rowLength];
            const std::span samples(row + 1, pass.rowLength - 1);
            unfilterRow(static_cast<PngFilter>(row[0]), samples, above, filterDistance_);
            above = samples.data();
        }
    }
}

void PngScanlines::forEachRow(const std::function<void(const Row&)>& visit) const
{
    std::vector<std::uint8_t> samples;
    for (const Pass& pass : passes_) {
        for (int y = 0; y < pass.size.height; ++y) {
            const std::uint8_t* row = &bytes_[pass.offset + y * pass.rowLength];
            samples.assign(row + 1, row + pass.rowLength);
            visit({.samples = samples.data(),
                   .pixelCount = pass.size.width,
                   .first = pass.first + Point{0, y * pass.step.height},
                   .step = pass.step.width});
        }
    }
}

} // namespace nelvox
