#include "artwork.h"
#include "nelvox/imaging/dib_section.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstring>

namespace nelvox::bench {
namespace {

void paintWithNelvox(benchmark::State& state, Artwork artwork)
{
    cDIBSection picture;
    picture.CreateFromFile(artworkFile(artwork));
    if (picture.empty())
        return state.SkipWithError("the file did not load");
    cDIBSection stage;
    stage.Create(stageSize);
    for ([[maybe_unused]] auto iteration : state)
        picture.PaintPicture(stage.hdc());
}

void copyWithMemcpy(benchmark::State& state)
{
    const std::vector<char> picture(stageSize.width * stageSize.height * bytesPerPixel, 1);
    std::vector<char> stage(picture.size());
    for ([[maybe_unused]] auto iteration : state) {
        std::memcpy(stage.data(), picture.data(), picture.size());
        benchmark::DoNotOptimize(stage.data());
        benchmark::ClobberMemory();
    }
}

// In the formats that QPainter blends fastest.
void blendWithQPainter(benchmark::State& state)
{
    const QImage picture = QImage(QString::fromStdString(artworkFile(Artwork::PhotoWithAlpha)))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage stage(stageSize.width, stageSize.height, QImage::Format_RGB32);
    stage.fill(Qt::black);
    QPainter painter(&stage);
    for ([[maybe_unused]] auto iteration : state)
        painter.drawImage(0, 0, picture);
}

BENCHMARK_CAPTURE(paintWithNelvox, opaque, Artwork::Photo)->Name("paint_opaque/nelvox");
BENCHMARK(copyWithMemcpy)->Name("paint_opaque/memcpy");
BENCHMARK_CAPTURE(paintWithNelvox, alpha, Artwork::PhotoWithAlpha)->Name("paint_alpha/nelvox");
BENCHMARK(blendWithQPainter)->Name("paint_alpha/qpainter");

} // namespace
} // namespace nelvox::bench
