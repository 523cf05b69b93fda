#include "nelvox/engine/screen_builder.h"

#include "nelvox/core/layout_values.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/imaging/multistate_image.h"
#include "nelvox/imaging/round_rect.h"
#include "nelvox/widgets/framed_panel.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/layout_text.h"
#include "nelvox/widgets/link_text.h"
#include "nelvox/widgets/option_menu.h"

namespace nelvox {

void ScreenBuilder::build(const XmlElement& section)
{
    zlist_.Cleanup();
    addBackground(section);
    for (const XmlElement& element : section.children())
        skipOnError([&] { addElement(element); });
}

void ScreenBuilder::addBackground(const XmlElement& section)
{
    const auto path = section.attribute("bkg");
    if (!path)
        return;

    const auto background = std::make_shared<cImage>();
    zlist_.Add(background);
    background->initialize(owner_, {});
    skipOnError([&] {
        background->Load(engine_.resolveMediaPath(*path));
        if (const auto key = colorAttribute(section, "transparentcolor"))
            background->setTransparentColor(*key);
    });
}

template <typename T>
std::shared_ptr<T> ScreenBuilder::addWidget(const XmlElement& element)
{
    auto widget = std::make_shared<T>();
    skipOnError([&] { widget->initialize(owner_, element); });
    zlist_.tryAdd(widget, widget->ID());
    return widget;
}

void ScreenBuilder::addElement(const XmlElement& element)
{
    const std::string_view tag = element.tagName();
    if (tag == "smoothtext")
        addWidget<UITextV2>(element);
    else if (tag == "button")
        addWidget<UIButtonV2>(element)->setVisible(true);
    else if (tag == "image")
        addWidget<cImage>(element);
    else if (tag == "roundrect")
        addWidget<cRoundRect>(element);
    else if (tag == "multistate")
        addWidget<UIMultistateImage>(element);
    else if (tag == "frame")
        addWidget<UIFrame>(element);
    else if (tag == "hyperlink")
        addWidget<UILinkTextV2>(element);
    else if (tag == "optionmenu")
        addOptionMenu(element);
    else if (tag == "chapterbuttons")
        chapters_.addButtons(owner_, element, zlist_);
    else if (tag == "hotkey")
        addHotKey(element);
}

void ScreenBuilder::addOptionMenu(const XmlElement& element)
{
    using Kind = UIOptionMenuV2::Kind;
    const std::string id = element.requiredAttribute("id");
    const auto menu = std::make_shared<UIOptionMenuV2>();
    skipOnError(
        [&] { menu->initialize(owner_, element, id == "FilterLevel" ? Kind::Filter : Kind::Options); });
    zlist_.tryAdd(menu, id);
}

void ScreenBuilder::addHotKey(const XmlElement& element)
{
    // A key without a command still claims the key, so that a later hot key cannot take it.
    hotkeys_.tryAdd(element.attribute("command").value_or(""), element.requiredAttribute("key"));
}

} // namespace nelvox
