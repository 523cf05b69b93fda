#pragma once

#include "support/sample_copy.h"
#include "support/visitor.h"

#include <string_view>

// What the targets share that play a spoilt copy of the sample title in the real player.
namespace nelvox::fuzz {

using player::Commands;

/// The title, which lasts from one input to the next, and a data folder, which does not.
struct Folders {
    const test::SampleCopy& title;
    test::TempFolder data;
};

/// Each target defines this.
void tryInput(std::string_view input, const Folders& folders);

/// Starts the player, unless it refuses the title, and takes `route` with some fidgeting on the way.
void play(const Folders& folders, const Commands& route);

} // namespace nelvox::fuzz
