#pragma once

#include "nelvox/platform/graphics/pixels.h"

#include <optional>
#include <string_view>

namespace nelvox {

/// Reads a BMP, GIF or JPEG file. Raises `FileNotFound` or `InvalidPicture`.
[[nodiscard]] PixelBuffer LoadPicture(std::string_view path);

/// The size that a BMP, GIF or JPEG file claims, read from its header; nothing for any other file.
[[nodiscard]] std::optional<Size> pictureSize(std::string_view bytes);

/// The image of an icon file that suits `size` best, scaled to it; nothing if the file cannot be read.
[[nodiscard]] std::optional<AlphaImage> loadIcon(std::string_view path, Size size);

} // namespace nelvox
