#pragma once

#include "nelvox/core/ui_object.h"
#include "nelvox/platform/automation/collection.h"

#include <memory>

namespace nelvox {

/// A picture that the text of a page flows around. The host implements it, and hands it to the teach box
/// before "setteachbox"; the box makes it visible and draws it once on each page that it composes.
class InlineMedia : public UIObject {
public:
    /// Pixels of the page. `Right` and `Bottom` are inclusive: the picture's last column and last row.
    [[nodiscard]] virtual int Left() const = 0;
    [[nodiscard]] virtual int Top() const = 0;
    [[nodiscard]] virtual int Right() const = 0;
    [[nodiscard]] virtual int Bottom() const = 0;

    /// An image tag moves the picture with these; its size stays.
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
};

/// Keyed by id.
using InlineMediaList = Collection<std::shared_ptr<InlineMedia>>;

} // namespace nelvox
