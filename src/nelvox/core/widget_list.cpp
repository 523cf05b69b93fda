#include "nelvox/core/widget_list.h"

#include <algorithm>

namespace nelvox {

void WidgetList::forEach(const std::function<void(UIObject&)>& visit) const
{
    int index = 0;
    for (const auto& object : std::vector(begin(), end())) {
        if (holds(object, ++index))
            visit(*object);
    }
}

std::shared_ptr<UIObject> WidgetList::topmost(const std::function<bool(UIObject&)>& takes) const
{
    const std::vector objects(begin(), end());
    for (int index = Count(); index > 0; --index) {
        const auto& object = objects[index - 1];
        if (holds(object, index) && takes(*object))
            return object;
    }
    return nullptr;
}

void WidgetList::drawAll(Surface& surface) const
{
    forEach([&](UIObject& object) { object.Draw(surface); });
}

void WidgetList::drawVisible(Surface& surface) const
{
    forEach([&](UIObject& object) {
        if (object.Visible())
            skipOnError([&] { object.Draw(surface); });
    });
}

void WidgetList::Cleanup()
{
    forEach([](UIObject& object) { skipOnError([&] { object.Cleanup(); }); });
    clear();
}

bool WidgetList::holds(const std::shared_ptr<UIObject>& object, int likelyIndex) const
{
    return (likelyIndex <= Count() && Item(likelyIndex) == object) ||
           std::find(begin(), end(), object) != end();
}

} // namespace nelvox
