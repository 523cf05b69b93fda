#include "nelvox/platform/graphics/picture_file.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/system/files.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace nelvox {
namespace {

// Naming the format keeps the toolkit from trying its other decoders on a title's files.
constexpr std::pair<std::string_view, const char*> formatsBySignature[] = {
    {"BM", "bmp"},
    {"GIF8", "gif"},
    {"\xFF\xD8", "jpeg"},
};

/// A decoder for one format, reading from memory.
class Decoder {
public:
    Decoder(std::string_view bytes, const char* format)
    {
        buffer_.setData(bytes.data(), static_cast<int>(bytes.size()));
        reader_.setDevice(&buffer_);
        reader_.setFormat(format);
        reader_.setAutoDetectImageFormat(false);
    }

    /// Null if the image is broken, or claims more pixels than a picture may have.
    QImage read(int index = 0)
    {
        if (index > 0 && !reader_.jumpToImage(index))
            return {};
        return PixelBuffer::canHold(size()) ? reader_.read() : QImage();
    }

    [[nodiscard]] Size size() const
    {
        const QSize size = reader_.size();
        return {size.width(), size.height()};
    }

private:
    QBuffer buffer_;
    QImageReader reader_;
};

const char* formatOf(std::string_view bytes)
{
    for (const auto& [signature, format] : formatsBySignature) {
        if (bytes.starts_with(signature))
            return format;
    }
    return nullptr;
}

QImage decodePicture(std::string_view bytes)
{
    const char* format = formatOf(bytes);
    return format ? Decoder(bytes, format).read() : QImage();
}

/// The indexes of an icon file's bitmaps. Its other images are PNG data, which the toolkit is not given.
std::vector<int> iconBitmaps(std::string_view bytes)
{
    constexpr std::size_t countField = 4;
    constexpr std::size_t headerSize = 6;
    constexpr std::size_t entrySize = 16;
    constexpr std::size_t offsetField = 12;
    constexpr int maxImages = 64;

    if (bytes.size() < headerSize)
        return {};
    const int count = std::min<int>(qFromLittleEndian<quint16>(&bytes[countField]), maxImages);
    std::vector<int> indexes;
    for (int i = 0; i < count && headerSize + (i + 1) * entrySize <= bytes.size(); ++i) {
        const auto offset = qFromLittleEndian<quint32>(&bytes[headerSize + i * entrySize + offsetField]);
        if (offset < bytes.size() && !bytes.substr(offset).starts_with("\x89PNG"))
            indexes.push_back(i);
    }
    return indexes;
}

/// The smallest image that needs no enlarging, else the largest; of equals the later, which has more colours.
QImage bestIconImage(std::string_view bytes, int width)
{
    const auto misfit = [width](const QImage& image) {
        return std::pair(image.width() < width, std::abs(image.width() - width));
    };
    Decoder decoder(bytes, "ico");
    QImage best;
    for (const int index : iconBitmaps(bytes)) {
        const QImage image = decoder.read(index);
        if (!image.isNull() && (best.isNull() || misfit(image) <= misfit(best)))
            best = image;
    }
    return best;
}

} // namespace

PixelBuffer LoadPicture(std::string_view path)
{
    if (!fileExists(path))
        throw Error(ErrorCode::FileNotFound, std::string(path));
    const QImage image = decodePicture(readFile(path)).convertToFormat(QImage::Format_BGR888);
    if (image.isNull())
        throw Error(ErrorCode::InvalidPicture, std::string(path));
    return PixelBuffer(ConstPixelView{image.bits(), {image.width(), image.height()}, image.bytesPerLine()});
}

std::optional<Size> pictureSize(std::string_view bytes)
{
    const char* format = formatOf(bytes);
    if (!format)
        return std::nullopt;
    const Size size = Decoder(bytes, format).size();
    return size.empty() ? std::nullopt : std::optional(size);
}

std::optional<AlphaImage> loadIcon(std::string_view path, Size size)
{
    const auto bytes = skipOnError([&] { return readFile(path); });
    if (!bytes || !PixelBuffer::canHold(size))
        return std::nullopt;
    const QImage best = bestIconImage(*bytes, size.width);
    if (best.isNull())
        return std::nullopt;
    const QImage icon = best.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGBA8888)
                            .rgbSwapped();
    return AlphaImage{size, {icon.bits(), icon.bits() + icon.sizeInBytes()}};
}

} // namespace nelvox
