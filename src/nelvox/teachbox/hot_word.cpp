#include "nelvox/teachbox/hot_word.h"

#include "nelvox/core/surfaces.h"
#include "nelvox/teachbox/teach_box.h"

#include <utility>

namespace nelvox {

bool UIHotwordV2::MouseMove(const MouseEvent& event)
{
    const bool wasHovering = std::exchange(hovering_, isUnder(event));
    if (hovering_ && !wasHovering)
        showHandCursor(*parent->ctrl());
    else if (!hovering_ && wasHovering)
        showDefaultCursor(*parent->ctrl());
    return false;
}

bool UIHotwordV2::MouseDown(const MouseEvent& event)
{
    if (isUnder(event))
        parent->showDefinition(HWKey, hitRect_);
    return false;
}

bool UIHotwordV2::isUnder(const MouseEvent& event) const
{
    // A collapsed box has its buttons where the text was.
    return hitRect_.contains(event.point()) && !parent->collapsed();
}

} // namespace nelvox
