#pragma once

#include "nelvox/core/engine_services.h"

#include <string_view>

namespace nelvox {

/// Hands a section to a host that draws it itself: the background and the images as commands, the texts as
/// items of its display list. The first failure ends it, and what was done by then stays done.
void showHostLayout(EngineServices& engine, std::string_view tag);

/// Adds the layout's "PageDisplay" text to the host's display list.
void showPageNumberText(EngineServices& engine);

} // namespace nelvox
