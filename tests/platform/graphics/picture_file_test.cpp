#include "nelvox/platform/graphics/picture_file.h"
#include "support/failure.h"
#include "support/sketch.h"
#include "support/temp_folder.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace nelvox::test {
namespace {

using namespace std::string_literals;

std::string encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    image.save(&buffer, format, 100);
    return buffer.data().toStdString();
}

QImage square(int side, QColor color)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

/// Each image is a side and a colour; a side of 0 stands for a 16-pixel image in PNG form.
std::string iconFile(const std::vector<std::pair<int, QColor>>& images)
{
    constexpr std::size_t header = 6;
    constexpr std::size_t entry = 16;
    std::string directory = "\0\0\1\0"s + static_cast<char>(images.size()) + '\0';
    std::string data;
    for (const auto& [side, color] : images) {
        const std::string single = encoded(square(side > 0 ? side : 16, color), "ico");
        const std::size_t offset = header + images.size() * entry + data.size();
        directory +=
            single.substr(header, 12) + static_cast<char>(offset) + static_cast<char>(offset >> 8) + "\0\0"s;
        data += side > 0 ? single.substr(header + entry) : encoded(square(16, color), "png");
    }
    return directory + data;
}

TEST(PictureFile, ReadsBmpGifAndJpegWhateverTheirNames)
{
    const TempFolder folder;
    const auto load = [&](const std::string& bytes) {
        return DeviceContext(LoadPicture(folder.write("picture.dat", bytes)));
    };

    QImage image = square(3, Qt::blue);
    image.setPixelColor(2, 0, Qt::red);
    EXPECT_EQ(sketchOf(load(encoded(image, "bmp"))), (Sketch{"bbr", "bbb", "bbb"}));
    EXPECT_EQ(sketchOf(load("GIF89a\1\0\1\0\x80\0\0\xFF\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;"s)),
              Sketch{"r"});
    EXPECT_EQ(sketchOf(load(encoded(square(2, Qt::white), "jpeg"))), (Sketch{"..", ".."}));
}

TEST(PictureFile, RefusesOtherFormatsAndOversizeImages)
{
    const TempFolder folder;
    const std::string bmp = encoded(square(2, Qt::red), "bmp");
    const std::string oversize = std::string(bmp).replace(18, 8, "\0\x30\0\0\0\x30\0\0"s);
    for (const std::string& bytes : {encoded(square(2, Qt::red), "png"), oversize, bmp.substr(0, 20), ""s})
        EXPECT_EQ(failureOf([&] { return LoadPicture(folder.write("a.bmp", bytes)); }),
                  ErrorCode::InvalidPicture);
    EXPECT_EQ(failureOf([&] { return LoadPicture(folder.path("none.bmp")); }), ErrorCode::FileNotFound);
}

TEST(PictureFile, IconIsTheSmallestBitmapThatNeedsNoEnlarging)
{
    const TempFolder folder;
    const std::string path =
        folder.write("a.ico", iconFile({{32, Qt::blue}, {16, Qt::red}, {0, Qt::green}, {8, Qt::black}}));
    for (const auto& [side, expected] : {std::pair{16, 'r'}, {12, 'r'}, {20, 'b'}, {48, 'b'}}) {
        DeviceContext context(PixelBuffer(Size{side, side}));
        context.drawImage({}, loadIcon(path, context.size()).value());
        EXPECT_EQ(sketchOf(context), Sketch(side, std::string(side, expected)));
    }
    EXPECT_FALSE(loadIcon(folder.path("none.ico"), {16, 16}));
    EXPECT_FALSE(loadIcon(folder.write("b.ico", "not an icon at all, but long enough"), {16, 16}));
}

} // namespace
} // namespace nelvox::test
