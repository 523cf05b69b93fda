#pragma once

#include "nelvox/core/engine_services.h"

#include <memory>
#include <string_view>

namespace nelvox {

class TBoxV2;

/// Makes the teach box, quizzes, dialogs and generic screens, and registers their verbs. It keeps only the
/// teach box: the others live in the host's registry and display list, or with their caller.
class ObjectFactory {
public:
    explicit ObjectFactory(EngineServices& engine) : engine_(engine) {}

    std::shared_ptr<WidgetOwner> create(std::string_view type, const WeakRef<CommandRegistry>& registry);

private:
    EngineServices& engine_;
    std::shared_ptr<TBoxV2> teachBox_;
};

} // namespace nelvox
