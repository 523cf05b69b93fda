#include "nelvox/imaging/png.h"

#include "nelvox/platform/system/files.h"

namespace nelvox {
namespace {

constexpr int toTheEdge = -1;

// Alpha 0 gives exactly the background and 255 exactly the colour, so neither needs a branch.
void blendRow(std::uint8_t* background, const std::uint8_t* colors, const std::uint8_t* alpha, int byteCount)
{
    for (int i = 0; i < byteCount; ++i) {
        const auto sum =
            static_cast<std::uint16_t>((255 - alpha[i]) * background[i] + alpha[i] * colors[i] + 255);
        background[i] = static_cast<std::uint8_t>(sum >> 8);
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
    image_ = converter.convert(scanlines);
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
    if (image_.colors.empty())
        return;

    const Size size = image_.colors.size();
    if (!image_.alpha.empty())
        return drawPart(hdc, {X, Y}, Rect::at({}, size));

    if (srcwidth == toTheEdge)
        srcwidth = size.width - srcx;
    if (srcheight == toTheEdge)
        srcheight = size.height - srcy;
    drawPart(hdc, {X, Y}, Rect::at({srcx, srcy}, {srcwidth, srcheight}));
}

void cPNG::drawPart(DeviceContext& hdc, Point to, const Rect& from) const
{
    if (image_.alpha.empty())
        return hdc.copy(to, image_.colors.view(), from);

    const CopyArea area = clipCopy(to, hdc.size(), from, image_.colors.size());
    const ConstPixelView colors = image_.colors.view().part(area.from);
    const ConstPixelView alpha = image_.alpha.view().part(area.from);
    const PixelView target = hdc.edit(Rect::at(area.to, area.from.size()));
    for (int y = 0; y < target.size.height; ++y)
        blendRow(target.row(y), colors.row(y), alpha.row(y), target.size.width * bytesPerPixel);
}

} // namespace nelvox
