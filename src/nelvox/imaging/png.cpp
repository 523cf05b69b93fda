#include "nelvox/imaging/png.h"

#include "nelvox/imaging/private/png_pixels.h"
#include "nelvox/platform/system/files.h"

namespace nelvox {
namespace {

constexpr int toTheEdge = -1;

/// With a weight for every byte, blending treats all bytes alike and the compiler can take many at once.
PixelBuffer blendWeights(const PNGIMAGE& image)
{
    PixelBuffer weights(image.size);
    const PixelView view = weights.view();
    for (int y = 0; y < view.size.height; ++y) {
        const std::uint8_t* alpha = image.alpha({0, y});
        for (int x = 0; x < view.size.width; ++x)
            std::fill_n(view.pixel({x, y}), bytesPerPixel, alpha[x]);
    }
    return weights;
}

/// A weight of 0 gives exactly the background and 255 exactly the colour, so neither needs a branch.
void blendBytes(std::uint8_t* background, const std::uint8_t* colors, std::span<const std::uint8_t> weights)
{
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const int sum = (255 - weights[i]) * background[i] + weights[i] * colors[i] + 255;
        background[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(sum) >> 8);
    }
}

} // namespace

PNGErrorContants cPNG::LoadPNGFile(std::string_view FileName)
{
    if (!fileExists(FileName))
        return pngeFileNotFound;
    const std::optional<std::string> bytes = skipOnError([&] { return readFile(FileName); });
    return bytes ? loadBytes(*bytes) : pngeOpenError;
}

PNGErrorContants cPNG::loadBytes(std::string_view bytes)
{
    if (!bytes.starts_with(pngSignature))
        return pngeInvalidFile;

    const auto alive = keepAlive();
    report(Stage::Recognised);
    std::optional<PngFile> file = readPngChunks(bytes.substr(pngSignature.size()), [this](PNGCHUNK& chunk) {
        ChunkFound.raise(chunk.ChkType, chunk.ChkLength, chunk.ChkData, chunk.ChkCRC);
    });
    if (!file)
        return pngeInvalidFile;
    file_ = std::move(*file);
    report(Stage::ChunksRead);

    const PngPixelConverter converter(file_);
    PngScanlines scanlines(file_);
    report(Stage::Inflated);
    scanlines.UnfilterRows();
    report(Stage::Unfiltered);
    image_ = converter.convert(std::move(scanlines));
    weights_ = {};
    report(Stage::Complete);
    return pngeSucceeded;
}

void cPNG::report(Stage stage) const
{
    int stages = static_cast<int>(Stage::Complete);
    int done = static_cast<int>(stage);
    LoadProgress.raise(stages, done);
}

void cPNG::DrawToDC(DeviceContext& hdc, int X, int Y, int srcx, int srcy, const int& srcwidth,
                    const int& srcheight) const
{
    Size extent{srcwidth, srcheight};
    DrawToDC(hdc, X, Y, srcx, srcy, extent.width, extent.height);
}

void cPNG::DrawToDC(DeviceContext& hdc, int X, int Y, int srcx, int srcy, int& srcwidth, int& srcheight) const
{
    const Size size = image_.size;
    if (size.empty())
        return;
    if (image_.hasAlpha)
        return drawPart(hdc, {X, Y}, Rect::at({}, size));

    if (srcwidth == toTheEdge)
        srcwidth = size.width - srcx;
    if (srcheight == toTheEdge)
        srcheight = size.height - srcy;
    drawPart(hdc, {X, Y}, Rect::at({srcx, srcy}, {srcwidth, srcheight}));
}

void cPNG::drawPart(DeviceContext& hdc, Point to, const Rect& from) const
{
    const ConstPixelView colors = image_.colors();
    if (!image_.hasAlpha)
        return hdc.copy(to, colors, from);

    if (weights_.empty())
        weights_ = blendWeights(image_);
    const CopyArea area = clipCopy(to, hdc.size(), from, image_.size);
    const PixelView target = hdc.edit(Rect::at(area.to, area.from.size()));
    const auto rowBytes = static_cast<std::size_t>(target.size.width) * bytesPerPixel;
    for (int y = 0; y < target.size.height; ++y) {
        const Point first = area.from.origin() + Point{0, y};
        blendBytes(target.row(y), colors.pixel(first), {weights_.view().pixel(first), rowBytes});
    }
}

} // namespace nelvox
