#include "nelvox/platform/graphics/color_key.h"

namespace nelvox {
namespace {

constexpr int blockPixels = 32;

bool isKey(const std::uint8_t* bgr, Color key)
{
    return bgr[0] == blueOf(key) && bgr[1] == greenOf(key) && bgr[2] == redOf(key);
}

// Testing at every byte, not only where a pixel starts, raises the odd false alarm but lets the compiler
// test sixteen at once. Reads into the pixel after the block.
bool mayHoldKey(const std::uint8_t* block, Color key)
{
    const std::uint8_t blue = blueOf(key);
    const std::uint8_t green = greenOf(key);
    const std::uint8_t red = redOf(key);
    std::uint8_t leastDifference = 0xFF;
    for (int i = 0; i < blockPixels * bytesPerPixel; ++i) {
        const auto difference =
            static_cast<std::uint8_t>((block[i] ^ blue) | (block[i + 1] ^ green) | (block[i + 2] ^ red));
        leastDifference = std::min(leastDifference, difference);
    }
    return leastDifference == 0;
}

} // namespace

int findKey(const std::uint8_t* row, int x, int width, Color key)
{
    while (x < width) {
        while (x + blockPixels < width && !mayHoldKey(row + x * bytesPerPixel, key))
            x += blockPixels;
        for (const int end = std::min(x + blockPixels, width); x < end; ++x) {
            if (isKey(row + x * bytesPerPixel, key))
                return x;
        }
    }
    return width;
}

int skipKey(const std::uint8_t* row, int x, int width, Color key)
{
    while (x < width && isKey(row + x * bytesPerPixel, key))
        ++x;
    return x;
}

} // namespace nelvox
