#include "nelvox/imaging/png_chunks.h"

#include <algorithm>
#include <bit>

namespace nelvox {
namespace {

constexpr std::size_t fieldSize = 4;
constexpr std::size_t headerSize = 13;
constexpr std::size_t paletteEntrySize = 3;

std::int32_t bigEndian(std::span<const std::uint8_t> bytes)
{
    return bytes[0] << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

bool IsUpperByte(char letter)
{
    return letter >= 'A' && letter <= 'Z';
}

bool IsLetterByte(char letter)
{
    return IsUpperByte(letter) || (letter >= 'a' && letter <= 'z');
}

bool IsValidChunkType(std::string_view type)
{
    return std::ranges::all_of(type, IsLetterByte) && IsUpperByte(type[2]);
}

bool IsCriticalChunk(std::string_view type)
{
    return IsUpperByte(type[0]);
}

bool hasValidDepth(const PNGHEADER& header)
{
    const int depth = header.BitDepth;
    if (!std::has_single_bit(static_cast<unsigned>(depth)) || depth > 16)
        return false;

    switch (header.ColorType) {
    case pngeGrayscale: return true;
    case pngePalette: return depth <= 8;
    case pngeRGB:
    case pngeGrayscaleAlpha:
    case pngeRGBAlpha: return depth >= 8;
    }
    return false;
}

std::optional<PNGHEADER> ParseIHDR(std::span<const std::uint8_t> data)
{
    if (data.size() != headerSize)
        return std::nullopt;

    const int compression = data[10];
    const int filtering = data[11];
    const int interlacing = data[12];
    const PNGHEADER header{.size = {bigEndian(data), bigEndian(data.subspan(fieldSize))},
                           .BitDepth = data[8],
                           .ColorType = static_cast<PNGColorTypes>(data[9]),
                           .interlaced = interlacing != 0};
    if (header.size.empty() || !hasValidDepth(header) || compression != 0 || filtering != 0 ||
        interlacing > 1)
        return std::nullopt;
    return header;
}

class ChunkReader {
public:
    explicit ChunkReader(std::string_view bytes)
        : rest_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())
    {}

    std::optional<PngFile> readAll(const std::function<void(PNGCHUNK&)>& found)
    {
        do {
            std::optional<PNGCHUNK> chunk = ReadChunk();
            if (!chunk || !accept(*chunk))
                return std::nullopt;
            found(*chunk);
            store(std::move(*chunk));
        } while (!lastChunkIs("IEND"));

        if (file_.header.size.empty() || lacksPalette())
            return std::nullopt;
        return std::move(file_);
    }

private:
    std::span<const std::uint8_t> take(std::size_t count)
    {
        const auto taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    std::optional<PNGCHUNK> ReadChunk()
    {
        if (rest_.size() < 3 * fieldSize)
            return std::nullopt;
        const std::int32_t length = bigEndian(take(fieldSize));
        const auto type = take(fieldSize);
        if (length < 0 || static_cast<std::size_t>(length) > rest_.size() - fieldSize)
            return std::nullopt;

        const auto data = take(length);
        return PNGCHUNK{.ChkLength = length,
                        .ChkType = {type.begin(), type.end()},
                        .ChkData = {data.begin(), data.end()},
                        .ChkCRC = bigEndian(take(fieldSize))};
    }

    bool accept(const PNGCHUNK& chunk)
    {
        const std::string& type = chunk.ChkType;
        if (type == "IHDR")
            return acceptHeader(chunk.ChkData);
        if (type == "PLTE")
            return allowsPalette(chunk.ChkData.size());
        if (type == "tRNS")
            return allowsTransparency(chunk.ChkData.size());
        if (type == "bKGD")
            return !hasPixelData_ && !lacksPalette();
        if (type == "IDAT")
            return !hasPixelData_ || lastChunkIs("IDAT");
        if (type == "IEND")
            return rest_.empty();
        return IsValidChunkType(type) && !IsCriticalChunk(type);
    }

    bool acceptHeader(std::span<const std::uint8_t> data)
    {
        const std::optional<PNGHEADER> header = ParseIHDR(data);
        if (!header || !file_.chunks.empty())
            return false;
        file_.header = *header;
        return true;
    }

    [[nodiscard]] bool allowsPalette(std::size_t length) const
    {
        const PNGHEADER& header = file_.header;
        const bool isGrey = header.ColorType == pngeGrayscale || header.ColorType == pngeGrayscaleAlpha;
        if (isGrey || paletteEntries_ || hasPixelData_ || length % paletteEntrySize != 0)
            return false;
        const std::size_t entries = length / paletteEntrySize;
        return entries >= 1 && entries <= std::size_t{1} << header.BitDepth;
    }

    [[nodiscard]] bool allowsTransparency(std::size_t length) const
    {
        const PNGColorTypes type = file_.header.ColorType;
        if (hasPixelData_ || type == pngeGrayscaleAlpha || type == pngeRGBAlpha)
            return false;
        return type != pngePalette || (paletteEntries_ && length <= *paletteEntries_);
    }

    [[nodiscard]] bool lacksPalette() const
    {
        return file_.header.ColorType == pngePalette && !paletteEntries_;
    }
    [[nodiscard]] bool lastChunkIs(std::string_view type) const
    {
        return file_.chunks.back().ChkType == type;
    }

    void store(PNGCHUNK chunk)
    {
        if (chunk.ChkType == "PLTE")
            paletteEntries_ = chunk.ChkData.size() / paletteEntrySize;
        if (chunk.ChkType == "IDAT")
            GatherIDAT(std::move(chunk));
        else
            file_.chunks.push_back(std::move(chunk));
    }

    void GatherIDAT(PNGCHUNK chunk)
    {
        if (chunk.ChkData.empty())
            file_.hasEmptyIDAT = true;
        if (hasPixelData_ && lastChunkIs("IDAT")) {
            std::vector<std::uint8_t>& joined = file_.chunks.back().ChkData;
            joined.insert(joined.end(), chunk.ChkData.begin(), chunk.ChkData.end());
            return;
        }
        hasPixelData_ = true;
        chunk.ChkData.reserve(chunk.ChkData.size() + rest_.size());
        file_.chunks.push_back(std::move(chunk));
    }

    std::span<const std::uint8_t> rest_;
    PngFile file_;
    std::optional<std::size_t> paletteEntries_;
    bool hasPixelData_ = false;
};

} // namespace

int PNGHEADER::BitsPerPixel() const
{
    switch (ColorType) {
    case pngeGrayscaleAlpha: return 2 * BitDepth;
    case pngeRGB: return 3 * BitDepth;
    case pngeRGBAlpha: return 4 * BitDepth;
    default: return BitDepth;
    }
}

std::span<const std::uint8_t> PngFile::dataOf(std::string_view type) const
{
    const auto chunk = std::ranges::find(chunks, type, &PNGCHUNK::ChkType);
    return chunk == chunks.end() ? std::span<const std::uint8_t>() : chunk->ChkData;
}

std::optional<PngFile> readPngChunks(std::string_view bytes, const std::function<void(PNGCHUNK&)>& found)
{
    return ChunkReader(bytes).readAll(found);
}

} // namespace nelvox
