#pragma once

#include "nelvox/imaging/png_chunks.h"
#include "nelvox/imaging/png_image.h"
#include "nelvox/platform/automation/event.h"
#include "nelvox/platform/graphics/device_context.h"

#include <string_view>

namespace nelvox {

enum PNGErrorContants {
    pngeSucceeded = 0,
    pngeFileNotFound = 1,
    pngeOpenError = 2,
    pngeInvalidFile = 3,
};

/// A PNG picture. It needs no display and no application object.
class cPNG : public virtual Object {
public:
    /// Any result but success leaves the object as it was. Pixel data that cannot be decoded raises an
    /// error; the header is then the new file's, and the picture still the old one.
    PNGErrorContants LoadPNGFile(std::string_view FileName);
    /// The same for the contents of a file.
    PNGErrorContants loadBytes(std::string_view bytes);

    [[nodiscard]] int width() const { return file_.header.size.width; }
    [[nodiscard]] int height() const { return file_.header.size.height; }
    [[nodiscard]] int BitDepth() const { return file_.header.BitDepth; }
    [[nodiscard]] PNGColorTypes ColorType() const { return file_.header.ColorType; }
    [[nodiscard]] bool Interlaced() const { return file_.header.interlaced; }
    /// Whether the decoded picture has transparency: an alpha channel, or a palette with `tRNS`.
    [[nodiscard]] bool hasAlpha() const { return image_.hasAlpha; }

    /// A picture with alpha is blended whole, whatever the source values. Of any other the source rectangle
    /// is copied; a width or height of -1 reaches to the picture's edge.
    void DrawToDC(DeviceContext& hdc, int X, int Y, int srcx = 0, int srcy = 0, const int& srcwidth = -1,
                  const int& srcheight = -1) const;
    /// Also replaces a -1 in the caller's variables by the extent that it stood for.
    void DrawToDC(DeviceContext& hdc, int X, int Y, int srcx, int srcy, int& srcwidth, int& srcheight) const;

    /// Copies or blends just `from`, with its top left corner at `to`.
    void drawPart(DeviceContext& hdc, Point to, const Rect& from) const;

    /// Name, length, data and CRC of each accepted chunk, which is stored as the receivers leave it.
    Event<std::string&, std::int32_t&, std::vector<std::uint8_t>&, std::int32_t&> ChunkFound;
    /// The number of stages, and how many of them are done.
    Event<int&, int&> LoadProgress;

private:
    enum class Stage { Recognised, ChunksRead, Inflated, Unfiltered, Complete };

    void report(Stage stage) const;

    PngFile file_;
    PNGIMAGE image_;
    mutable PixelBuffer weights_; ///< The alpha of each colour byte, worked out at the first blend.
};

} // namespace nelvox
