#pragma once

#include "nelvox/core/ui_object.h"
#include "nelvox/core/widget_owner.h"
#include "nelvox/platform/system/xml.h"

namespace nelvox {

enum class WidgetState { Normal = 0, Over = 1, Down = 2, Disabled = 3, Separator = 4 };

/// An object that is made from one element of the layout.
class Widget : public UIObject {
public:
    /// Raises an error where something that it needs is missing, and keeps what it had read by then.
    virtual void initialize(WidgetOwner& newParent, const XmlElement& meta) = 0;

    void Cleanup() override { parent_.reset(); }

protected:
    void setParent(WidgetOwner& owner) { parent_ = owner; }
    [[nodiscard]] bool hasParent() const { return static_cast<bool>(parent_); }
    /// Raises `ObjectNotSet` before `initialize`, after `Cleanup`, and once the owner is gone.
    [[nodiscard]] WidgetOwner& parent() const { return *parent_; }

private:
    WeakRef<WidgetOwner> parent_;
};

} // namespace nelvox
