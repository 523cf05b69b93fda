#pragma once

#include "nelvox/core/engine_services.h"

#include <memory>

namespace nelvox {

class UIPopupTextV2;

/// The engine's one pop-up text, which is made when it is first set.
class PopupTextControl {
public:
    explicit PopupTextControl(EngineServices& engine) : engine_(engine) {}

    void set(const Parameters& params);
    /// The parameters, both optional, are whether to show it and an id. It never fails.
    void showOrHide(const Parameters& params);
    void release() { popup_.reset(); }

private:
    void show(const std::string& id);

    EngineServices& engine_;
    std::shared_ptr<UIPopupTextV2> popup_;
};

} // namespace nelvox
