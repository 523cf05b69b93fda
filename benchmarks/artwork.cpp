#include "artwork.h"

#include "support/temp_folder.h"

#include <png.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

namespace nelvox::bench {
namespace {

constexpr int alphaChannel = 3;

int photoSample(Point p, int channel, std::minstd_rand& grain)
{
    if (channel == alphaChannel)
        return 255 * (p.x + p.y) / (stageSize.width + stageSize.height - 2);

    const double broad = std::sin(p.x / 97.0 + channel) * std::cos(p.y / 71.0 - channel);
    const double fine = std::sin(p.x / 11.0 + 3 * std::sin(p.y / 23.0 + channel));
    return static_cast<int>(127 + 85 * broad + 30 * fine) + static_cast<int>(grain() % 2);
}

int flatSample(Point p, int channel)
{
    constexpr Size cell{160, 60};
    const Point inCell{p.x % cell.width, p.y % cell.height};
    if (!Rect{10, 10, 150, 50}.contains(inCell))
        return 230 + 5 * channel;
    if (!Rect{12, 12, 148, 48}.contains(inCell))
        return 40;
    return 60 + 35 * ((p.x / cell.width + p.y / cell.height + 2 * channel) % 5);
}

void write(Artwork artwork, const std::string& path)
{
    png_image image{.version = PNG_IMAGE_VERSION, .width = stageSize.width, .height = stageSize.height};
    image.format = artwork == Artwork::PhotoWithAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int channels = PNG_IMAGE_PIXEL_CHANNELS(image.format);

    std::minstd_rand grain;
    std::vector<png_byte> samples;
    for (Point p; p.y < stageSize.height; ++p.y) {
        for (p.x = 0; p.x < stageSize.width; ++p.x) {
            for (int channel = 0; channel < channels; ++channel) {
                samples.push_back(static_cast<png_byte>(
                    artwork == Artwork::Flat ? flatSample(p, channel) : photoSample(p, channel, grain)));
            }
        }
    }
    if (!png_image_write_to_file(&image, path.c_str(), 0, samples.data(), 0, nullptr))
        throw std::runtime_error(image.message);
}

} // namespace

std::string artworkFile(Artwork artwork)
{
    static const test::TempFolder folder;
    std::string path = folder.path(std::to_string(static_cast<int>(artwork)) + ".png");
    if (!std::filesystem::exists(path))
        write(artwork, path);
    return path;
}

} // namespace nelvox::bench
