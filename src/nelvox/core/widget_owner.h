#pragma once

#include "nelvox/core/key_names.h"
#include "nelvox/core/widget_list.h"
#include "nelvox/platform/automation/variant.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvox {

class Canvas;
class EngineServices;

/// A container of widgets, as they see it. The defaults are those of a container that lacks the ability.
class WidgetOwner : public virtual Object {
public:
    /// Raises `ObjectNotSet` while there is no engine.
    [[nodiscard]] EngineServices& libmgr() const { return *libmgr_; }
    [[nodiscard]] bool hasLibmgr() const { return static_cast<bool>(libmgr_); }
    virtual void setLibmgr(WeakRef<EngineServices> engine) { libmgr_ = std::move(engine); }

    [[nodiscard]] WidgetList& zlist() { return zlist_; }
    [[nodiscard]] const WidgetList& zlist() const { return zlist_; }
    [[nodiscard]] HotKeys& hotkeys() { return hotkeys_; }

    /// What the words "right" and "bottom" stand for in a position, in pixels.
    [[nodiscard]] virtual std::optional<int> layoutWidth() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<int> layoutHeight() const { return std::nullopt; }

    /// Where a widget under the pointer shows the hand.
    [[nodiscard]] virtual WeakRef<Canvas> Host() const { return nullptr; }

    /// Leaves a clicked link's command for the container to run. False if it takes no such requests.
    virtual bool requestCommand(const std::string& /*command*/) { return false; }

    /// Whether its buttons are enabled along with those of the teach box while that is hidden.
    [[nodiscard]] virtual bool standsInForTeachBox() const { return false; }

    /// The value that a text bound to a global shows.
    [[nodiscard]] Variant GetDisplayGlobal(std::string_view name) const;

private:
    WeakRef<EngineServices> libmgr_;
    WidgetList zlist_;
    HotKeys hotkeys_;
};

/// The teach box, whose buttons keep off the screen while it composes a page.
class PageOwner : public WidgetOwner {
public:
    [[nodiscard]] virtual bool SettingTB() const = 0;
};

} // namespace nelvox
