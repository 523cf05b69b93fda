#include "nelvox/engine/host_layout.h"

#include "nelvox/widgets/layout_text.h"

namespace nelvox {

namespace {

Variant attributeOrNull(const XmlElement& element, std::string_view name)
{
    const auto text = element.attribute(name);
    return text ? Variant(*text) : Variant(Null);
}

std::shared_ptr<UITextV2> makeText(WidgetOwner& owner, const XmlElement& element)
{
    auto text = std::make_shared<UITextV2>();
    text->initialize(owner, element);
    return text;
}

void addText(HostDisplayManager& display, const XmlElement& element)
{
    const auto text = makeText(display, element);
    display.zorderlist().Add(text, text->ID());
}

void sendImage(EngineServices& engine, const XmlElement& image)
{
    const Variant id = attributeOrNull(image, "id");
    VariantCollection values{id, attributeOrNull(image, "src"), image.requiredInteger("x"),
                             image.requiredInteger("y")};
    // Of these two attributes only the presence counts.
    if (image.has("transparentcolor"))
        values.Add("1");
    engine.ExecuteCommand("SetImage", std::move(values));
    if (image.has("visible"))
        engine.ExecuteCommand("ShowImage", id);
}

} // namespace

void showHostLayout(EngineServices& engine, std::string_view tag)
{
    const XmlElement section = engine.layoutSection(tag);
    if (!section)
        throw Error(ErrorCode::ObjectNotSet, "the layout has no section \"" + std::string(tag) + "\"");

    engine.ExecuteCommand("SetBackground", attributeOrNull(section, "bkg"));
    for (const XmlElement& element : section.children()) {
        if (element.tagName() == "smoothtext")
            addText(*engine.DisplayManager(), element);
        else if (element.tagName() == "image")
            sendImage(engine, element);
    }
}

void showPageNumberText(EngineServices& engine)
{
    const XmlElement element = engine.GetLayoutMeta("//definedobjects/smoothtext[@id='PageDisplay']");
    if (!element)
        throw Error(
            ErrorCode::ObjectNotSet,
            "the layout has no section \"definedobjects\" with a smoothtext of the id \"PageDisplay\"");
    engine.DisplayManager()->zorderlist().Add(makeText(engine, element));
}

} // namespace nelvox
