#pragma once

#include "nelvox/platform/forms/form.h"

#include <iosfwd>
#include <memory>

namespace nelvox::player {

/// Prints the engine's trace lines. The engine looks for a viewer only once, so make this first.
class TraceViewer {
public:
    explicit TraceViewer(std::ostream& output);

private:
    std::shared_ptr<Form> window_;
};

} // namespace nelvox::player
