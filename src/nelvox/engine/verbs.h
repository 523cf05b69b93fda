#pragma once

#include "nelvox/core/commands.h"

#include <string_view>

// The commands that the engine handles itself.
namespace nelvox {

class OrvaneInterface;

/// A verb that is taken keeps its handler.
void registerEngineVerbs(OrvaneInterface& engine, CommandRegistry& registry);

/// Answers the verb's own result; false, after a message, for a verb that is not the engine's.
bool runEngineVerb(OrvaneInterface& engine, std::string_view verb, const Parameters& params);

} // namespace nelvox
