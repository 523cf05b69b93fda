#pragma once

#include "nelvox/platform/graphics/device_context.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nelvox {

class cPNG;

/// The engine's bitmap: a loaded picture, a back buffer or an off-screen drawing area. It needs no display.
/// It starts empty, and an empty one ignores all drawing.
class cDIBSection : public Surface {
public:
    /// As a width or height, this and any other negative number stand for the bitmap's own.
    static constexpr int ownSize = -1;

    /// A black bitmap with a new device context. False, and empty, for a size that no bitmap can have.
    bool Create(int width, int height);
    bool Create(Size size) { return Create(size.width, size.height); }
    /// Makes the pixels for `Create`, and records their size as this bitmap's.
    bool CreateDIB(int width, int height, PixelBuffer& bitmap);
    void CreateFromPicture(PixelBuffer picture);
    /// Loads a PNG, BMP, GIF or JPEG file. A failure is traced, never raised.
    void CreateFromFile(std::string_view path);
    /// Releases the pixels. The key colour and the recorded size stay.
    void ClearUp();

    [[nodiscard]] int width() const { return size_.width; }
    [[nodiscard]] int height() const { return size_.height; }
    [[nodiscard]] Size size() const { return size_; }
    [[nodiscard]] Rect bounds() const { return Rect::at({}, size_); }
    [[nodiscard]] bool empty() const { return context_.empty(); }

    [[nodiscard]] DeviceContext& hdc() override { return context_; }
    [[nodiscard]] ConstPixelView hDib() const { return context_.pixels(); }
    /// The first byte of the bottom row, which is stored first; null when empty.
    [[nodiscard]] std::uint8_t* DIBSectionBitsPtr();
    [[nodiscard]] int BytesPerScanLine() const { return PixelBuffer::bytesPerRow(width()); }

    /// Draws the part `from` of the bitmap. A PNG with transparency, of any kind, is blended over what
    /// is there.
    /// With a key colour, pixels of that colour are left out and `op` is not used.
    void PaintPicture(DeviceContext& destination, Point to, const Rect& from,
                      RasterOp op = RasterOp::Copy) const;
    void PaintPicture(DeviceContext& destination, Point to) const { PaintPicture(destination, to, bounds()); }
    void PaintPicture(DeviceContext& destination, int x = 0, int y = 0, int width = ownSize,
                      int height = ownSize, int sourceX = 0, int sourceY = 0,
                      RasterOp op = RasterOp::Copy) const;

    /// Copies the part `from` of `source` to the bitmap's top left corner.
    void LoadPictureBlt(const DeviceContext& source, const Rect& from, RasterOp op = RasterOp::Copy);
    void LoadPictureBlt(const DeviceContext& source, Point from) { LoadPictureBlt(source, from.x, from.y); }
    void LoadPictureBlt(const DeviceContext& source, int sourceX = 0, int sourceY = 0, int width = ownSize,
                        int height = ownSize, RasterOp op = RasterOp::Copy);

    /// Sets the key colour, for the rest of the bitmap's life.
    void setTransparentColor(Color key) { key_ = key; }

    /// Raises `Overflow` for a value that is not a plain RGB colour.
    void Clear(Color color);
    /// Does nothing: unlike a window, a bitmap has no background to go back to.
    void CLS() {}
    void RandomiseBits(bool gray);
    /// A bilinear resampling. Note the order of the arguments.
    [[nodiscard]] std::shared_ptr<cDIBSection> Resample(int newHeight, int newWidth) const;

    static void TraceApiError(int systemError);

    /// The path given to `CreateFromFile`, or a label that the owner chose.
    std::string FileName;

private:
    void loadPng();
    [[nodiscard]] Size orOwnSize(int width, int height) const;
    void paintBlended(DeviceContext& destination, const CopyArea& area, RasterOp op) const;
    void paintPixels(DeviceContext& destination, Point to, ConstPixelView source, const Rect& from,
                     RasterOp op) const;

    DeviceContext context_;
    Size size_;
    std::optional<Color> key_;
    std::shared_ptr<cPNG> alphaImage_;
};

} // namespace nelvox
