#pragma once

#include "nelvox/core/ui_object.h"
#include "nelvox/platform/automation/collection.h"

#include <functional>
#include <memory>
#include <string_view>

namespace nelvox {

/// A container's objects in drawing order, keyed by id.
///
/// Any of them may run a command that changes the list, so walk it with the members here: they hold each
/// object alive while it is visited, and pass over those that have left or joined since the walk began.
class WidgetList : public Collection<std::shared_ptr<UIObject>> {
public:
    /// Null if there is no such object, or it is of another class.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> findAs(std::string_view key) const
    {
        const auto* item = find(key);
        return item ? std::dynamic_pointer_cast<T>(*item) : nullptr;
    }

    /// The same, but raises an error.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> itemAs(std::string_view key) const
    {
        if (auto item = std::dynamic_pointer_cast<T>(Item(key)))
            return item;
        throw Error(ErrorCode::TypeMismatch, std::string(key));
    }

    /// The bottom object, which is the background picture where there is one.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> firstAs() const
    {
        return empty() ? nullptr : std::dynamic_pointer_cast<T>(Item(1));
    }

    /// From the first to the last.
    void forEach(const std::function<void(UIObject&)>& visit) const;
    /// From the last to the first, until `takes` answers true; returns that object.
    std::shared_ptr<UIObject> topmost(const std::function<bool(UIObject&)>& takes) const;

    /// Asks every object to draw; a failure ends the pass.
    void drawAll(Surface& surface) const;
    /// Passes over the objects that are hidden and those that fail.
    void drawVisible(Surface& surface) const;

    /// Calls `Cleanup` on each object, passing over failures, and empties the list.
    void Cleanup();

private:
    [[nodiscard]] bool holds(const std::shared_ptr<UIObject>& object, int likelyIndex) const;
};

} // namespace nelvox
