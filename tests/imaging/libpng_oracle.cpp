#include "imaging/libpng_oracle.h"

#include <png.h>

#include <algorithm>
#include <random>

// No error handler is set: libpng aborts the test if it is unhappy.
namespace nelvox::test {
namespace {

std::vector<png_bytep> rowsOf(std::vector<png_byte>& bytes, int height)
{
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(&bytes[bytes.size() / height * y]);
    return rows;
}

void appendToString(png_structp png, png_bytep data, std::size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(data, data + length);
}

void takeFromView(png_structp png, png_bytep data, std::size_t length)
{
    auto& rest = *static_cast<std::string_view*>(png_get_io_ptr(png));
    std::copy_n(rest.begin(), length, data);
    rest.remove_prefix(length);
}

/// Half of them lie close together, so that the Paeth predictor meets ties.
std::vector<png_byte> randomBytes(std::size_t count)
{
    static std::minstd_rand random;
    std::vector<png_byte> bytes(count);
    for (png_byte& byte : bytes)
        byte = static_cast<png_byte>(random() % 2 == 0 ? random() : random() % 4);
    return bytes;
}

void addPalette(png_structp png, png_infop info, const PngRecipe& recipe)
{
    const int entries = 1 << recipe.header.BitDepth;
    const std::vector<png_byte> colors = randomBytes(3 * entries);
    png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(colors.data()), entries);
    if (recipe.paletteAlpha)
        png_set_tRNS(png, info, randomBytes(entries - 1).data(), entries - 1, nullptr);
}

} // namespace

std::string randomPng(const PngRecipe& recipe)
{
    const PNGHEADER& header = recipe.header;
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, appendToString, [](png_structp) {});
    png_set_compression_buffer_size(png, 100);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, recipe.filters);
    png_set_IHDR(png, info, header.size.width, header.size.height, header.BitDepth, header.ColorType,
                 header.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (header.ColorType == pngePalette)
        addPalette(png, info, recipe);

    std::vector<png_byte> samples = randomBytes(png_get_rowbytes(png, info) * header.size.height);
    png_write_info(png, info);
    png_write_image(png, rowsOf(samples, header.size.height).data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

AlphaImage decodeWithLibpng(std::string_view file)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &file, takeFromView);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 255, PNG_FILLER_AFTER);

    const Size size{static_cast<int>(png_get_image_width(png, info)),
                    static_cast<int>(png_get_image_height(png, info))};
    AlphaImage image{size, std::vector<png_byte>(4 * size.width * size.height)};
    png_read_image(png, rowsOf(image.bytes, size.height).data());
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

} // namespace nelvox::test
