#pragma once

#include "player/title_check.h"

#include "nelvox/platform/system/xml.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox::player {

/// What keeps a title's picture from showing: the file is missing, empty, cut short (for a PNG), or has more
/// pixels than any picture may. Nothing when it will show. No picture is decoded, so this is quick enough
/// for every start.
[[nodiscard]] std::optional<std::string> pictureProblem(const std::string& titleFolder,
                                                        std::string_view path);

/// The pictures that a layout names and that will not show. The engine passes over these without a word, and
/// draws nothing of the buttons and boxes that are made of them.
[[nodiscard]] std::vector<TitleFault> damagedPictures(const XmlElement& layout,
                                                      const std::string& titleFolder);

} // namespace nelvox::player
