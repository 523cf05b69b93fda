#include "artwork.h"
#include "nelvox/imaging/png.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <memory>

namespace nelvox::bench {
namespace {

void loadWithNelvox(benchmark::State& state, Artwork artwork)
{
    const std::string path = artworkFile(artwork);
    for ([[maybe_unused]] auto iteration : state) {
        cPNG png;
        if (png.LoadPNGFile(path) != pngeSucceeded)
            return state.SkipWithError("the file did not load");
    }
}

// The same job: from a file name to newly allocated pixels in blue, green, red order.
void loadWithLibpng(benchmark::State& state, Artwork artwork)
{
    const std::string path = artworkFile(artwork);
    for ([[maybe_unused]] auto iteration : state) {
        png_image image{.version = PNG_IMAGE_VERSION};
        if (!png_image_begin_read_from_file(&image, path.c_str()))
            return state.SkipWithError(image.message);
        image.format |= PNG_FORMAT_FLAG_BGR;
        const auto pixels = std::make_unique_for_overwrite<png_byte[]>(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr))
            return state.SkipWithError(image.message);
    }
}

BENCHMARK_CAPTURE(loadWithNelvox, photo, Artwork::Photo)->Name("png_photo/nelvox");
BENCHMARK_CAPTURE(loadWithLibpng, photo, Artwork::Photo)->Name("png_photo/libpng");
BENCHMARK_CAPTURE(loadWithNelvox, alpha, Artwork::PhotoWithAlpha)->Name("png_alpha/nelvox");
BENCHMARK_CAPTURE(loadWithLibpng, alpha, Artwork::PhotoWithAlpha)->Name("png_alpha/libpng");
BENCHMARK_CAPTURE(loadWithNelvox, flat, Artwork::Flat)->Name("png_flat/nelvox");
BENCHMARK_CAPTURE(loadWithLibpng, flat, Artwork::Flat)->Name("png_flat/libpng");

} // namespace
} // namespace nelvox::bench
