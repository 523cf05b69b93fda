#include "nelvox/imaging/dib_section.h"

#include "nelvox/core/trace.h"
#include "nelvox/imaging/png.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/graphics/picture_file.h"
#include "nelvox/platform/system/machine.h"

#include <cmath>
#include <random>

namespace nelvox {
namespace {

bool namesPng(std::string_view path)
{
    constexpr std::string_view ending = "png";
    return path.size() >= ending.size() &&
           equalsIgnoringCase(path.substr(path.size() - ending.size()), ending);
}

/// The two source pixels between which a resampled one lies, along one axis.
struct Neighbours {
    int first;
    int second;
    double towardsSecond;
};

Neighbours neighboursOf(int index, int newExtent, int oldExtent)
{
    const double position = std::max((index + 0.5) * oldExtent / newExtent - 0.5, 0.0);
    const int first = static_cast<int>(position);
    return {first, std::min(first + 1, oldExtent - 1), position - first};
}

void ResampleBilinear(PixelView to, ConstPixelView from)
{
    for (int y = 0; y < to.size.height; ++y) {
        const Neighbours rows = neighboursOf(y, to.size.height, from.size.height);
        for (int x = 0; x < to.size.width; ++x) {
            const Neighbours columns = neighboursOf(x, to.size.width, from.size.width);
            for (int channel = 0; channel < bytesPerPixel; ++channel) {
                const auto inRow = [&](int row) {
                    return std::lerp(from.pixel({columns.first, row})[channel],
                                     from.pixel({columns.second, row})[channel], columns.towardsSecond);
                };
                const double value = std::lerp(inRow(rows.first), inRow(rows.second), rows.towardsSecond);
                to.pixel({x, y})[channel] = static_cast<std::uint8_t>(std::lround(value));
            }
        }
    }
}

} // namespace

bool cDIBSection::Create(int width, int height)
{
    ClearUp();
    PixelBuffer bitmap;
    if (!CreateDIB(width, height, bitmap))
        return false;
    context_.setPixels(std::move(bitmap));
    return true;
}

bool cDIBSection::CreateDIB(int width, int height, PixelBuffer& bitmap)
{
    bitmap = PixelBuffer(Size{width, height});
    size_ = bitmap.size();
    return !bitmap.empty();
}

void cDIBSection::CreateFromPicture(PixelBuffer picture)
{
    ClearUp();
    size_ = picture.size();
    context_.setPixels(std::move(picture));
}

void cDIBSection::CreateFromFile(std::string_view path)
{
    FileName = path;
    try {
        if (namesPng(FileName))
            loadPng();
        else
            CreateFromPicture(LoadPicture(FileName));
    } catch (const Error& error) {
        traceError(error, "CreateFromFile", "cDIBSection");
    }
}

void cDIBSection::loadPng()
{
    auto decoder = std::make_shared<cPNG>();
    if (const int result = decoder->LoadPNGFile(FileName); result != pngeSucceeded) {
        Trace("<<ERROR>>", "CreateFromFile " + FileName + " Width=" + std::to_string(decoder->width()) +
                               "   rc=" + std::to_string(result));
    }
    if (!Create(decoder->width(), decoder->height()))
        return;
    decoder->DrawToDC(context_, 0, 0);
    // Every kind of transparency is blended anew at each paint, as a picture drawn straight from its
    // decoder is, so that the same file looks the same wherever it is drawn.
    if (decoder->hasAlpha())
        alphaImage_ = std::move(decoder);
}

void cDIBSection::ClearUp()
{
    context_ = {};
    alphaImage_.reset();
}

std::uint8_t* cDIBSection::DIBSectionBitsPtr()
{
    const PixelView pixels = context_.edit(context_.bounds());
    return empty() ? nullptr : pixels.row(pixels.size.height - 1);
}

void cDIBSection::PaintPicture(DeviceContext& destination, Point to, const Rect& from, RasterOp op) const
{
    if (!alphaImage_)
        paintPixels(destination, to, hDib(), from, op);
    else if (!key_ && op == RasterOp::Copy)
        alphaImage_->drawPart(destination, to, from);
    else
        paintBlended(destination, clipCopy(to, destination.size(), from, size_), op);
}

void cDIBSection::PaintPicture(DeviceContext& destination, int x, int y, int width, int height, int sourceX,
                               int sourceY, RasterOp op) const
{
    PaintPicture(destination, {x, y}, Rect::at({sourceX, sourceY}, orOwnSize(width, height)), op);
}

// The key colour and the raster operation apply to the outcome of the blend.
void cDIBSection::paintBlended(DeviceContext& destination, const CopyArea& area, RasterOp op) const
{
    DeviceContext blended{PixelBuffer(destination.pixels().part(area.target()))};
    alphaImage_->drawPart(blended, {}, area.from);
    paintPixels(destination, area.to, blended.pixels(), blended.bounds(), op);
}

void cDIBSection::paintPixels(DeviceContext& destination, Point to, ConstPixelView source, const Rect& from,
                              RasterOp op) const
{
    if (key_)
        destination.copyKeyed(to, source, from, *key_);
    else
        destination.copy(to, source, from, op);
}

void cDIBSection::LoadPictureBlt(const DeviceContext& source, const Rect& from, RasterOp op)
{
    context_.copy({}, source.pixels(), from, op);
}

void cDIBSection::LoadPictureBlt(const DeviceContext& source, int sourceX, int sourceY, int width, int height,
                                 RasterOp op)
{
    LoadPictureBlt(source, Rect::at({sourceX, sourceY}, orOwnSize(width, height)), op);
}

Size cDIBSection::orOwnSize(int width, int height) const
{
    return {width < 0 ? size_.width : width, height < 0 ? size_.height : height};
}

void cDIBSection::Clear(Color color)
{
    if (empty())
        return;
    if (color < colors::black || color > colors::white)
        throw Error(ErrorCode::Overflow);
    context_.fill(context_.bounds(), color);
}

void cDIBSection::RandomiseBits(bool gray)
{
    std::mt19937 random(std::random_device{}());
    const auto randomByte = [&] { return static_cast<std::uint8_t>(random()); };
    const PixelView pixels = context_.edit(context_.bounds());
    for (int y = 0; y < pixels.size.height; ++y) {
        for (int x = 0; x < pixels.size.width; ++x) {
            if (gray)
                std::fill_n(pixels.pixel({x, y}), bytesPerPixel, randomByte());
            else
                std::generate_n(pixels.pixel({x, y}), bytesPerPixel, randomByte);
        }
    }
}

std::shared_ptr<cDIBSection> cDIBSection::Resample(int newHeight, int newWidth) const
{
    auto result = std::make_shared<cDIBSection>();
    if (!result->Create(newWidth, newHeight) || empty())
        return result;
    if (result->size() == size_)
        result->LoadPictureBlt(context_);
    else
        ResampleBilinear(result->hdc().edit(result->bounds()), hDib());
    return result;
}

void cDIBSection::TraceApiError(int systemError)
{
    Trace("WIN API ERROR: " + systemErrorText(systemError));
}

} // namespace nelvox
