#include "nelvox/imaging/private/png_filters.h"

#include <algorithm>
#include <array>

namespace nelvox {
namespace {

/// The neighbour nearest to left + up - upLeft. That is `upLeft` while it lies strictly within the middle
/// third between the other two, and else the one of them that it is farther from.
int PaethPredictor(int left, int up, int upLeft)
{
    const int low = std::min(left, up);
    const int high = left + up - low; // With std::max, g++ makes a branch that is mispredicted half the time.
    const int position = 3 * upLeft - up - left;
    const int unlessAbove = position <= low ? high : upLeft;
    return position >= high ? low : unlessAbove;
}

// With a fixed distance the neighbours stay in registers, and the channels of a pixel run side by side.
template <std::size_t Distance, typename Predictor>
void addPrediction(std::span<std::uint8_t> row, const std::uint8_t* above, Predictor predict)
{
    std::array<int, Distance> left{};
    std::array<int, Distance> upLeft{};
    for (std::size_t pixel = 0; pixel < row.size(); pixel += Distance) {
        for (std::size_t i = 0; i < Distance; ++i) {
            const int up = above[pixel + i];
            left[i] = (row[pixel + i] + predict(left[i], up, upLeft[i])) & 0xFF;
            upLeft[i] = up;
            row[pixel + i] = static_cast<std::uint8_t>(left[i]);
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
