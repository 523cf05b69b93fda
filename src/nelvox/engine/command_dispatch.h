#pragma once

#include "nelvox/core/commands.h"
#include "nelvox/core/host_services.h"

#include <string>

namespace nelvox {

/// Gives "verb" or "[verb]" to its registered handler. Anything else goes to the host, in brackets and
/// without the values. Failures reach the caller.
void dispatchCommand(const WeakRef<CommandRegistry>& registry, const WeakRef<HostDisplayManager>& display,
                     const std::string& command, const Variant& values);

/// A parameter that stands for a rectangle: "x,y,w,h" as it is, or the id of a button in the display list.
/// Empty, after a message, for anything else.
[[nodiscard]] std::string RectFromSpec(const WidgetList& displayList, const std::string& spec);

[[nodiscard]] Variant ItemOrDefault(const Parameters& params, int index, const Variant& fallback);

} // namespace nelvox
