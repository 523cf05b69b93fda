#include "nelvox/imaging/png.h"

#include <zlib.h>

namespace nelvox {
namespace {

/// A picture just within the reader's limit takes seconds, and reaches no code that a small one does not.
bool isSlowToDecode(std::string_view bytes)
{
    constexpr std::int64_t quickPixelCount = 1 << 14;
    if (!bytes.starts_with(pngSignature))
        return false;
    const auto file = readPngChunks(bytes.substr(pngSignature.size()), [](PNGCHUNK&) {});
    if (!file)
        return false;
    const Size size = file->header.size;
    return PixelBuffer::canHold(size) && size.width * size.height > quickPixelCount;
}

void deflatePixelData(std::string& type, std::int32_t&, std::vector<std::uint8_t>& data, std::int32_t&)
{
    if (type != "IDAT")
        return;
    uLongf length = compressBound(data.size());
    std::vector<std::uint8_t> deflated(length);
    compress2(deflated.data(), &length, data.data(), data.size(), Z_NO_COMPRESSION);
    deflated.resize(length);
    data = std::move(deflated);
}

void loadAndDraw(cPNG& png, std::string_view bytes)
{
    skipOnError([&] { png.loadBytes(bytes); });
    DeviceContext target(PixelBuffer(Size{9, 7}));
    png.DrawToDC(target, -2, 3);
    png.drawPart(target, {4, -1}, {1, 1, 40, 40});
}

} // namespace
} // namespace nelvox

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (nelvox::isSlowToDecode(bytes))
        return 0;

    nelvox::cPNG png;
    nelvox::loadAndDraw(png, bytes);

    // Hardly any mutation survives zlib's checksum, so the same data is also taken as uncompressed rows.
    const nelvox::Subscription deflating = png.ChunkFound.subscribe(nelvox::deflatePixelData);
    nelvox::loadAndDraw(png, bytes);
    return 0;
}
