#include "nelvox/imaging/multistate_image.h"

#include "nelvox/core/engine_services.h"

#include <algorithm>

namespace nelvox {

void UIMultistateImage::initialize(WidgetOwner& newParent, const XmlElement& meta)
{
    setParent(newParent);
    image_.initialize(newParent, meta);
    setID(image_.ID());
    states_ = split(meta.attribute("states").value_or(""), ",");
    stateHeight_ = states_.empty() ? 0 : image_.height() / static_cast<int>(states_.size());
    valueName_ = meta.attribute("value").value_or("");
}

void UIMultistateImage::Cleanup()
{
    Widget::Cleanup();
    image_.Cleanup();
}

void UIMultistateImage::DrawAt(Surface& surface, int X, int Y)
{
    Draw(surface, parent().libmgr().GetGlobal(valueName_), X, Y);
}

void UIMultistateImage::Draw(Surface& surface, const Variant& useThisValue, int X, int Y)
{
    const auto state = std::ranges::find(states_, useThisValue.toText());
    if (state == states_.end())
        return;

    if (X >= 0)
        image_.X = X;
    if (Y >= 0)
        image_.Y = Y;
    const int top = stateHeight_ * static_cast<int>(state - states_.begin());
    image_.DrawPartial(surface, Rect::at({0, top}, {width(), stateHeight_}));
}

} // namespace nelvox
