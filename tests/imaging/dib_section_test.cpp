#include "nelvox/imaging/dib_section.h"
#include "support/failure.h"
#include "support/sketch.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <set>

namespace nelvox::test {
namespace {

class DibSection : public testing::Test {
protected:
    /// With a colour map, the samples are its indices and the file has a palette.
    void loadPng(const std::string& name, png_uint_32 format, png_uint_32 width,
                 std::vector<png_byte> samples, std::vector<png_byte> colormap = {})
    {
        png_image image{.version = PNG_IMAGE_VERSION, .width = width, .format = format};
        if (!colormap.empty()) {
            image.format |= PNG_FORMAT_FLAG_COLORMAP;
            image.colormap_entries =
                static_cast<png_uint_32>(colormap.size()) / PNG_IMAGE_SAMPLE_CHANNELS(format);
        }
        image.height = static_cast<png_uint_32>(samples.size()) / PNG_IMAGE_ROW_STRIDE(image);
        ASSERT_TRUE(png_image_write_to_file(&image, folder.path(name).c_str(), 0, samples.data(), 0,
                                            colormap.empty() ? nullptr : colormap.data()));
        bitmap.CreateFromFile(folder.path(name));
    }

    /// A red and a clear pixel, over a clear and a magenta one.
    void loadAlphaPicture()
    {
        loadPng("a.PNG", PNG_FORMAT_RGBA, 2, {255, 0, 0, 255, 9, 9, 9, 0, 9, 9, 9, 0, 255, 0, 255, 255});
    }

    template <typename... Arguments>
    Sketch paintedOver(const Sketch& background, Arguments... arguments)
    {
        DeviceContext target(pixelsOf(background));
        bitmap.PaintPicture(target, arguments...);
        return sketchOf(target);
    }

    TempFolder folder;
    cDIBSection bitmap;
};

TEST_F(DibSection, RowsArePaddedAndStoredBottomUp)
{
    ASSERT_TRUE(bitmap.Create(5, 2));
    bitmap.hdc().fill({1, 0, 2, 1}, rgb(1, 2, 3));
    EXPECT_EQ(bitmap.BytesPerScanLine(), 16);
    const std::uint8_t* topRow = bitmap.DIBSectionBitsPtr() + 16;
    EXPECT_EQ(std::vector(topRow, topRow + 7), (std::vector<std::uint8_t>{0, 0, 0, 3, 2, 1, 0}));
}

TEST_F(DibSection, ImpossibleSizeLeavesItEmptyAndHarmless)
{
    for (const Size size : {Size{0, 5}, Size{5, -1}, Size{30000, 30000}}) {
        bitmap.Create(1, 1);
        EXPECT_FALSE(bitmap.Create(size));
        EXPECT_EQ(bitmap.DIBSectionBitsPtr(), nullptr);
        bitmap.Clear(-1);
        bitmap.LoadPictureBlt(DeviceContext(pixelsOf({"r"})));
        EXPECT_EQ(paintedOver({"."}), Sketch{"."});
    }
}

TEST_F(DibSection, CopiesInAndOutWithNegativeSizesMeaningItsOwn)
{
    bitmap.Create(2, 2);
    bitmap.Clear(colors::magenta);
    bitmap.LoadPictureBlt(DeviceContext(pixelsOf({"...", ".rg", ".b#"})), 1, 1, -1, 1);
    EXPECT_EQ(paintedOver({"...", "..."}, 1, 0), (Sketch{".rg", ".mm"}));
    EXPECT_EQ(paintedOver({"...", "..."}, 0, 0, 1, -7, 1, 0), (Sketch{"g..", "m.."}));
    EXPECT_EQ(failureOf([&] { bitmap.Clear(0x1000000); }), ErrorCode::Overflow);
}

TEST_F(DibSection, KeyColourOutlivesThePixelsAndOverridesTheRasterOperation)
{
    bitmap.setTransparentColor(colors::magenta);
    bitmap.CreateFromPicture(pixelsOf({"mr"}));
    EXPECT_EQ(paintedOver({"gg"}, Point{}, bitmap.bounds(), RasterOp::And), Sketch{"gr"});
    bitmap.ClearUp();
    EXPECT_TRUE(bitmap.hdc().empty());
    EXPECT_EQ(bitmap.size(), (Size{2, 1}));
}

TEST_F(DibSection, AlphaPictureIsBlendedOverWhatIsThereAtEachPaint)
{
    loadAlphaPicture();
    EXPECT_EQ(paintedOver({"gg", "gg"}), (Sketch{"rg", "gm"}));
    EXPECT_EQ(paintedOver({"b.", ".."}, Point{}, Rect{0, 1, 2, 2}), (Sketch{"bm", ".."}));
    EXPECT_EQ(paintedOver({"bb", "bb"}, Point{}, bitmap.bounds(), RasterOp::Xor), (Sketch{"m#", "#r"}));

    bitmap.setTransparentColor(colors::magenta);
    EXPECT_EQ(paintedOver({"ggg", "gbb"}, 1, 0), (Sketch{"grg", "gbb"}));

    bitmap.Create(2, 1);
    EXPECT_EQ(paintedOver({"gg"}), Sketch{"##"});
}

TEST_F(DibSection, GreyAlphaAndPaletteTransparencyShowWhatIsUnder)
{
    loadPng("grey.png", PNG_FORMAT_GA, 2, {255, 255, 255, 0});
    EXPECT_EQ(paintedOver({"gg"}), Sketch{".g"});

    // A palette with one clear colour, as an editor writes a picture drawn on "none".
    loadPng("palette.png", PNG_FORMAT_RGBA, 2, {0, 1}, {9, 9, 9, 0, 255, 0, 0, 255});
    EXPECT_EQ(paintedOver({"bb"}), Sketch{"br"});
    EXPECT_EQ(paintedOver({"gg"}), Sketch{"gr"});
}

TEST_F(DibSection, InvalidPngEmptiesItAndAnotherUnreadableFileChangesNothing)
{
    bitmap.CreateFromPicture(pixelsOf({"r"}));
    bitmap.CreateFromFile(folder.path("none.jpg"));
    EXPECT_EQ(sketchOf(bitmap.hdc()), Sketch{"r"});
    bitmap.CreateFromFile(folder.write("bad.png", "nonsense"));
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(bitmap.size(), Size{});
}

TEST_F(DibSection, ResamplingTakesTheHeightFirstAndInterpolates)
{
    bitmap.CreateFromPicture(pixelsOf({"#r"}));
    EXPECT_EQ(sketchOf(bitmap.Resample(1, 2)->hdc()), Sketch{"#r"});
    const auto larger = bitmap.Resample(2, 4);
    EXPECT_EQ(sketchOf(larger->hdc()), (Sketch{"#??r", "#??r"}));
    EXPECT_EQ(larger->hDib().colorAt({1, 1}), rgb(64, 0, 0));
}

TEST_F(DibSection, RandomPixelsAreGreyOnlyOnRequest)
{
    bitmap.Create(50, 1);
    for (const bool gray : {false, true}) {
        bitmap.RandomiseBits(gray);
        std::set<Color> seen;
        for (int x = 0; x < bitmap.width(); ++x)
            seen.insert(bitmap.hDib().colorAt({x, 0}));
        EXPECT_GT(seen.size(), 10U);
        EXPECT_EQ(std::ranges::all_of(seen, [](Color c) { return c == redOf(c) * 0x010101; }), gray);
    }
}

} // namespace
} // namespace nelvox::test
