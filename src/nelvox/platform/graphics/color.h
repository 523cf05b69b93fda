#pragma once

#include <cstdint>

namespace nelvox {

/// 0x00BBGGRR: red is the lowest byte. Drawing ignores the top byte.
using Color = std::int32_t;

[[nodiscard]] constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return red | green << 8 | blue << 16;
}

[[nodiscard]] constexpr std::uint8_t redOf(Color color)
{
    return static_cast<std::uint8_t>(color);
}
[[nodiscard]] constexpr std::uint8_t greenOf(Color color)
{
    return static_cast<std::uint8_t>(color >> 8);
}
[[nodiscard]] constexpr std::uint8_t blueOf(Color color)
{
    return static_cast<std::uint8_t>(color >> 16);
}

namespace colors {
inline constexpr Color black = 0x000000;
inline constexpr Color white = 0xFFFFFF;
inline constexpr Color magenta = 0xFF00FF;
} // namespace colors

} // namespace nelvox
