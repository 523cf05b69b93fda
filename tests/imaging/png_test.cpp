#include "nelvox/imaging/png.h"

#include "imaging/libpng_oracle.h"
#include "support/failure.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace nelvox::test {
namespace {

using testing::ElementsAre;

constexpr Color backdrop = rgb(100, 7, 250);

std::string bytes(std::initializer_list<int> values)
{
    return {values.begin(), values.end()};
}

std::string bigEndian(int value)
{
    return bytes({value >> 24, value >> 16, value >> 8, value});
}

/// Its CRC is wrong, which the reader must not mind.
std::string chunk(const std::string& type, const std::string& data = {})
{
    return bigEndian(static_cast<int>(data.size())) + type + data + bigEndian(0x01020304);
}

std::string header(Size size, int depth, int colorType, const std::string& methods = bytes({0, 0, 0}))
{
    return chunk("IHDR",
                 bigEndian(size.width) + bigEndian(size.height) + bytes({depth, colorType}) + methods);
}

std::string pixelData(const std::string& rows)
{
    uLongf length = compressBound(rows.size());
    std::string deflated(length, '\0');
    compress(reinterpret_cast<Bytef*>(deflated.data()), &length, reinterpret_cast<const Bytef*>(rows.data()),
             rows.size());
    return chunk("IDAT", deflated.substr(0, length));
}

std::string unfinished(const std::string& chunks)
{
    return std::string(pngSignature) + chunks;
}

std::string file(const std::string& chunks)
{
    return unfinished(chunks + chunk("IEND"));
}

const std::string greyDot = header({1, 1}, 8, pngeGrayscale);
const std::string rgbDot = header({1, 1}, 8, pngeRGB);
const std::string paletteDot = header({1, 1}, 1, pngePalette);
const std::string twoColors = chunk("PLTE", bytes({1, 2, 3, 4, 5, 6}));
const std::string dotData = pixelData(bytes({0, 0}));

Color grey(std::uint8_t level)
{
    return rgb(level, level, level);
}

/// The colours, row by row, of a canvas of the backdrop colour once `draw` has had it.
std::vector<Color> painted(Size size, const std::function<void(DeviceContext&)>& draw)
{
    DeviceContext canvas{PixelBuffer(size)};
    canvas.fill(canvas.bounds(), backdrop);
    draw(canvas);

    std::vector<Color> colors;
    for (int i = 0; i < size.width * size.height; ++i)
        colors.push_back(canvas.pixels().colorAt({i % size.width, i / size.width}));
    return colors;
}

std::vector<Color> drawn(const cPNG& png)
{
    return painted({png.width(), png.height()}, [&](DeviceContext& canvas) { png.DrawToDC(canvas, 0, 0); });
}

std::vector<Color> drawn(const std::string& contents)
{
    cPNG png;
    EXPECT_EQ(png.loadBytes(contents), pngeSucceeded);
    return drawn(png);
}

std::vector<Color> overBackdrop(const AlphaImage& image)
{
    std::vector<Color> colors;
    for (auto bgra = image.bytes.begin(); bgra != image.bytes.end(); bgra += 4) {
        const auto mix = [alpha = bgra[3]](int over, int under) {
            const int mixed = ((255 - alpha) * under + alpha * over + 255) / 256;
            return static_cast<std::uint8_t>(alpha == 255 ? over : alpha == 0 ? under : mixed);
        };
        colors.push_back(rgb(mix(bgra[2], redOf(backdrop)), mix(bgra[1], greenOf(backdrop)),
                             mix(bgra[0], blueOf(backdrop))));
    }
    return colors;
}

void expectSameAsLibpng(const PngRecipe& recipe)
{
    const PNGHEADER& format = recipe.header;
    SCOPED_TRACE(testing::Message() << "type " << int{format.ColorType} << ", depth " << format.BitDepth
                                    << ", width " << format.size.width << ", filters " << recipe.filters
                                    << ", interlaced " << format.interlaced);
    const std::string contents = randomPng(recipe);
    cPNG png;
    ASSERT_EQ(png.loadBytes(contents), pngeSucceeded);
    EXPECT_EQ(png.ColorType(), format.ColorType);
    EXPECT_EQ(png.BitDepth(), format.BitDepth);
    EXPECT_EQ(png.Interlaced(), format.interlaced);
    EXPECT_EQ(drawn(png), overBackdrop(decodeWithLibpng(contents)));
}

TEST(Png, EveryFormatFilterAndInterlacingMatchesLibpng)
{
    const struct {
        PNGColorTypes type;
        std::vector<int> depths;
        bool paletteAlpha = false;
    } formats[] = {{pngeGrayscale, {1, 2, 4, 8, 16}}, {pngeRGB, {8, 16}},
                   {pngePalette, {1, 2, 4, 8}},       {pngePalette, {1, 2, 4, 8}, true},
                   {pngeGrayscaleAlpha, {8, 16}},     {pngeRGBAlpha, {8, 16}}};

    for (const auto& [type, depths, paletteAlpha] : formats) {
        for (const int depth : depths) {
            for (const int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                                      PNG_FILTER_PAETH, PNG_ALL_FILTERS}) {
                for (const Size size : {Size{1, 1}, {1, 9}, {2, 3}, {3, 1}, {5, 4}, {8, 8}, {33, 11}}) {
                    expectSameAsLibpng({{size, depth, type, false}, filters, paletteAlpha});
                    expectSameAsLibpng({{size, depth, type, true}, filters, paletteAlpha});
                }
            }
        }
        ASSERT_FALSE(HasFailure());
    }
}

TEST(Png, MalformedFilesAreInvalidAndLeaveThePictureAsItWas)
{
    const std::string good = file(greyDot + dotData);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"wrong signature", "x" + good.substr(1)},
        {"no IEND", unfinished(greyDot + dotData)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"byte after IEND", good + "x"},
        {"length of gigabytes", file(greyDot + bigEndian(0x7FFFFFFF) + "IDAT")},
        {"negative length", file(greyDot + bigEndian(-1) + "IDAT")},
        {"no IHDR", file(dotData)},
        {"IHDR second", file(chunk("gAMA") + greyDot + dotData)},
        {"two IHDR", file(greyDot + greyDot + dotData)},
        {"long IHDR", file(header({1, 1}, 8, 0, bytes({0, 0, 0, 0})) + dotData)},
        {"no width", file(header({0, 1}, 8, 0) + dotData)},
        {"negative height", file(header({1, -1}, 8, 0) + dotData)},
        {"3-bit grey", file(header({1, 1}, 3, 0) + dotData)},
        {"32-bit grey", file(header({1, 1}, 32, 0) + dotData)},
        {"4-bit RGB", file(header({1, 1}, 4, 2) + dotData)},
        {"16-bit palette", file(header({1, 1}, 16, 3) + twoColors + dotData)},
        {"colour type 5", file(header({1, 1}, 8, 5) + dotData)},
        {"compression method", file(header({1, 1}, 8, 0, bytes({1, 0, 0})) + dotData)},
        {"filter method", file(header({1, 1}, 8, 0, bytes({0, 1, 0})) + dotData)},
        {"interlace method", file(header({1, 1}, 8, 0, bytes({0, 0, 2})) + dotData)},
        {"digit in type", file(greyDot + chunk("tEX1") + dotData)},
        {"reserved bit", file(greyDot + chunk("tExt") + dotData)},
        {"unknown critical chunk", file(greyDot + chunk("NEWS") + dotData)},
        {"interrupted IDAT", file(greyDot + dotData + chunk("tEXt") + dotData)},
        {"no PLTE", file(paletteDot + dotData)},
        {"two PLTE", file(paletteDot + twoColors + twoColors + dotData)},
        {"late PLTE", file(rgbDot + dotData + twoColors)},
        {"PLTE for grey", file(greyDot + twoColors + dotData)},
        {"empty PLTE", file(paletteDot + chunk("PLTE") + dotData)},
        {"ragged PLTE", file(paletteDot + chunk("PLTE", "1234") + dotData)},
        {"PLTE beyond the depth", file(paletteDot + chunk("PLTE", "123456789") + dotData)},
        {"tRNS before PLTE", file(paletteDot + chunk("tRNS") + twoColors + dotData)},
        {"tRNS beyond PLTE", file(paletteDot + twoColors + chunk("tRNS", "123") + dotData)},
        {"tRNS with alpha", file(header({1, 1}, 8, 6) + chunk("tRNS") + dotData)},
        {"late tRNS", file(greyDot + dotData + chunk("tRNS"))},
        {"bKGD before PLTE", file(paletteDot + chunk("bKGD") + twoColors + dotData)},
        {"late bKGD", file(greyDot + dotData + chunk("bKGD"))},
    };

    cPNG png;
    ASSERT_EQ(png.loadBytes(file(header({2, 1}, 8, 0) + pixelData(bytes({0, 5, 6})))), pngeSucceeded);
    for (const auto& [fault, contents] : cases) {
        ASSERT_EQ(png.loadBytes(contents), pngeInvalidFile) << fault;
        EXPECT_THAT(drawn(png), ElementsAre(grey(5), grey(6))) << fault;
    }
}

TEST(Png, UndecodablePixelsRaiseAnErrorAndKeepTheOldPictureUnderTheNewHeader)
{
    const std::string indexTwo = pixelData(bytes({0, 2}));
    const std::tuple<const char*, std::string, ErrorCode> cases[] = {
        {"no IDAT", greyDot, ErrorCode::InvalidPicture},
        {"empty IDAT", greyDot + dotData + chunk("IDAT"), ErrorCode::InvalidPicture},
        {"corrupt data", greyDot + chunk("IDAT", "junk"), ErrorCode::InvalidPicture},
        {"no rows", greyDot + pixelData(""), ErrorCode::InvalidPicture},
        {"too much data", greyDot + pixelData("123"), ErrorCode::InvalidPicture},
        {"index past a palette with tRNS", header({1, 1}, 8, 3) + twoColors + chunk("tRNS", "1") + indexTwo,
         ErrorCode::OutOfRange},
        {"a row too many", header({8192, 8193}, 1, 0) + dotData, ErrorCode::Overflow},
        {"largest size", header({0x7FFFFFFF, 0x7FFFFFFF}, 16, 6) + dotData, ErrorCode::Overflow},
    };

    for (const auto& [fault, chunks, code] : cases) {
        SCOPED_TRACE(fault);
        cPNG png;
        png.loadBytes(file(rgbDot + pixelData(bytes({0, 1, 2, 3}))));
        const std::string contents = file(chunks);
        EXPECT_EQ(failureOf([&] { return png.loadBytes(contents); }), code);
        EXPECT_NE(png.ColorType(), pngeRGB);
        EXPECT_THAT(painted({1, 1}, [&](DeviceContext& canvas) { png.DrawToDC(canvas, 0, 0); }),
                    ElementsAre(rgb(1, 2, 3)));
    }
}

TEST(Png, ImperfectArtworkStillDraws)
{
    const std::tuple<const char*, std::string, std::vector<Color>> cases[] = {
        {"short data is black", header({1, 2}, 8, 0) + pixelData(bytes({0, 9})), {grey(9), grey(0)}},
        {"unknown filter is none", header({2, 1}, 8, 0) + pixelData(bytes({7, 9, 1})), {grey(9), grey(1)}},
        {"index past the palette is black",
         header({2, 1}, 8, 3) + twoColors + chunk("tRNS") + pixelData(bytes({0, 1, 255})),
         {rgb(4, 5, 6), colors::black}},
        {"grey ignores tRNS", greyDot + chunk("tRNS", bytes({0, 0})) + dotData, {colors::black}},
        {"RGB ignores tRNS and PLTE",
         rgbDot + twoColors + chunk("tRNS", std::string(6, '\0')) + dotData,
         {colors::black}},
        {"ancillary chunks stand anywhere, even with the letters of a critical one",
         paletteDot + chunk("pLTE", "abc") + twoColors + chunk("iDAT", "x") + chunk("bKGD") + dotData +
             chunk("gAMA"),
         {rgb(1, 2, 3)}},
    };
    for (const auto& [rule, chunks, colors] : cases)
        EXPECT_EQ(drawn(file(chunks)), colors) << rule;
}

TEST(Png, LoadsAFileByItsTitleNameOrSaysWhyNot)
{
    const TempFolder folder;
    const std::string path = folder.write("ui/dot.png", file(paletteDot + twoColors + dotData));
    cPNG png;
    EXPECT_EQ(png.LoadPNGFile(folder.path("missing.png")), pngeFileNotFound);
    EXPECT_EQ(png.LoadPNGFile(folder.path("ui")), pngeFileNotFound);
    EXPECT_EQ(png.width(), 0);
    EXPECT_THAT(painted({1, 1}, [&](DeviceContext& canvas) { png.DrawToDC(canvas, 0, 0); }),
                ElementsAre(backdrop));

    EXPECT_EQ(png.LoadPNGFile(folder.path("UI\\Dot.PNG")), pngeSucceeded);
    EXPECT_THAT(drawn(png), ElementsAre(rgb(1, 2, 3)));

    std::filesystem::permissions(path, std::filesystem::perms::none);
    const bool readsAnything = std::ifstream(path).is_open(); // The superuser does.
    EXPECT_EQ(png.LoadPNGFile(path), readsAnything ? pngeSucceeded : pngeOpenError);
}

TEST(Png, EventsReportEachChunkAndStageAndMayChangeAChunk)
{
    cPNG png;
    std::vector<std::string> log;
    const Subscription progress = png.LoadProgress.subscribe(
        [&](int max, int value) { log.push_back(std::to_string(value) + "/" + std::to_string(max)); });
    const Subscription found = png.ChunkFound.subscribe(
        [&](std::string& name, int length, std::vector<std::uint8_t>& data, int crc) {
            log.push_back(name);
            EXPECT_EQ(length, std::ssize(data));
            EXPECT_EQ(crc, 0x01020304);
            if (name == "PLTE")
                data.assign(3000, 77);
        });

    png.loadBytes(file(paletteDot + twoColors + dotData));
    EXPECT_THAT(log, ElementsAre("0/4", "IHDR", "PLTE", "IDAT", "IEND", "1/4", "2/4", "3/4", "4/4"));
    EXPECT_THAT(drawn(png), ElementsAre(grey(77)));
}

TEST(Png, AnOpaquePictureDrawsFromItsSourceCornerAndReportsTheExtent)
{
    cPNG png;
    png.loadBytes(file(header({3, 2}, 8, 0) + pixelData(bytes({0, 1, 2, 3, 0, 4, 5, 6}))));

    Size extent{-1, -1};
    const auto rest = [&](DeviceContext& canvas) {
        png.DrawToDC(canvas, 1, 0, 1, 1, extent.width, extent.height);
    };
    EXPECT_THAT(painted({4, 1}, rest), ElementsAre(backdrop, grey(5), grey(6), backdrop));
    EXPECT_EQ(extent, (Size{2, 1}));

    const auto corner = [&](DeviceContext& canvas) { png.DrawToDC(canvas, 0, 0, 0, 0, 1, 1); };
    EXPECT_THAT(painted({2, 2}, corner), ElementsAre(grey(1), backdrop, backdrop, backdrop));
}

TEST(Png, APictureWithAlphaBlendsWholeUnlessAPartIsAskedFor)
{
    cPNG png;
    png.loadBytes(file(header({2, 2}, 8, 4) + pixelData(bytes({0, 9, 0, 200, 128, 0, 30, 255, 40, 255}))));
    const Color half = rgb(150, 104, 225);

    const auto whole = [&](DeviceContext& canvas) { png.DrawToDC(canvas, 0, 0, 1, 1, 1, 1); };
    EXPECT_THAT(painted({2, 2}, whole), ElementsAre(backdrop, half, grey(30), grey(40)));

    const auto column = [&](DeviceContext& canvas) { png.drawPart(canvas, {0, 0}, {1, 0, 50, 50}); };
    EXPECT_THAT(painted({2, 2}, column), ElementsAre(half, backdrop, grey(40), backdrop));

    const auto overhanging = [&](DeviceContext& canvas) { png.DrawToDC(canvas, 1, -1); };
    EXPECT_THAT(painted({2, 2}, overhanging), ElementsAre(backdrop, grey(30), backdrop, backdrop));
}

} // namespace
} // namespace nelvox::test
