#pragma once

#include "nelvox/platform/system/xml.h"

#include <string>
#include <vector>

namespace nelvox::player {

/// The pictures that a layout names and that are missing, empty or, for a PNG, cut short. The engine passes
/// over these without a word, and draws nothing of the buttons and boxes that are made of them.
/// No picture is decoded, so this is quick enough for every start.
[[nodiscard]] std::vector<std::string> damagedPictures(const XmlElement& layout,
                                                       const std::string& titleFolder);

} // namespace nelvox::player
