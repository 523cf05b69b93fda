#include "nelvox/imaging/png_filters.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace nelvox {
namespace {

int PaethPredictor(int left, int up, int upLeft)
{
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    const int nearer = toUp < toLeft ? up : left;
    return toUpLeft < std::min(toLeft, toUp) ? upLeft : nearer;
}

// With a fixed distance the neighbours stay in registers, and the channels of a pixel run side by side.
template <std::size_t Distance, typename Predictor>
void addPrediction(std::span<std::uint8_t> row, const std::uint8_t* above, Predictor predict)
{
    std::array<std::uint8_t, Distance> left{};
    std::array<std::uint8_t, Distance> upLeft{};
    for (std::size_t pixel = 0; pixel < row.size(); pixel += Distance) {
        for (std::size_t i = 0; i < Distance; ++i) {
            const std::uint8_t up = above[pixel + i];
            left[i] = static_cast<std::uint8_t>(row[pixel + i] + predict(left[i], up, upLeft[i]));
            upLeft[i] = up;
            row[pixel + i] = left[i];
        }
    }
}

template <std::size_t Distance>
void unfilter(PngFilter filter, std::span<std::uint8_t> row, const std::uint8_t* above)
{
    switch (filter) {
    case PngFilter::None: return;
    case PngFilter::Sub: return addPrediction<Distance>(row, above, [](int left, int, int) { return left; });
    case PngFilter::Up: return addPrediction<1>(row, above, [](int, int up, int) { return up; });
    case PngFilter::Average:
        return addPrediction<Distance>(row, above, [](int left, int up, int) { return (left + up) / 2; });
    case PngFilter::Paeth: return addPrediction<Distance>(row, above, PaethPredictor);
    }
}

} // namespace

void unfilterRow(PngFilter filter, std::span<std::uint8_t> row, const std::uint8_t* above, int distance)
{
    switch (distance) {
    case 2: return unfilter<2>(filter, row, above);
    case 3: return unfilter<3>(filter, row, above);
    case 4: return unfilter<4>(filter, row, above);
    case 6: return unfilter<6>(filter, row, above);
    case 8: return unfilter<8>(filter, row, above);
    default: return unfilter<1>(filter, row, above);
    }
}

} // namespace nelvox
