#include "nelvox/core/layout_values.h"
#include "nelvox/imaging/layout_image.h"
#include "nelvox/imaging/png.h"
#include "nelvox/screens/dialog.h"
#include "nelvox/screens/run_time_control.h"
#include "nelvox/widgets/image_button.h"
#include "nelvox/widgets/layout_text.h"

namespace nelvox {
namespace {

constexpr std::string_view sectionName = "dialog";
constexpr int typeBits = 0x0F;
constexpr int iconBits = 0xF0;
constexpr int gapAfterIcon = 3;

std::string GetIconSrc(const XmlElement& section, const std::string& iconId)
{
    const XmlElement icon = section.selectSingleNode("icons/icon[@id=$id]", {{"id", iconId}});
    return icon ? icon.requiredAttribute("src") : "";
}

std::shared_ptr<Widget> makeWidget(std::string_view tag)
{
    if (tag == "smoothtext")
        return std::make_shared<UITextV2>();
    if (tag == "button")
        return std::make_shared<UIButtonV2>();
    if (tag == "image")
        return std::make_shared<cImage>();
    return nullptr;
}

} // namespace

bool UIDialog::IsMsgBoxType() const
{
    return static_cast<bool>(libmgr().layoutSection(sectionName).childWithId("dlgtype", dialogType_));
}

std::string UIDialog::ShowMsgBox(std::string& msgString, const MessageOptions& options)
{
    dialogResult_.clear();
    libmgr().DisplayManager()->SetGlobal(globals::dialogTitle,
                                         options.sTitle ? Variant(properCase(*options.sTitle))
                                                        : libmgr().GetGlobal(globals::fullAppName));
    const XmlElement section = loadSection(sectionName);
    const std::string iconId = chooseType(msgString, options.msgButtons);
    const MessageParts parts =
        dialogType_.empty() ? MessageParts{} : addTypeParts(section, iconId, msgString);

    Rect textArea;
    ParseLocation(dialogType_.empty() ? section.requiredAttribute("textlocation")
                                      : section.attribute("textlocation").value_or(""),
                  textArea);
    textArea.left = std::max(textArea.left, parts.textLeft);

    unloadForm();
    useBlankForm();
    const TextStyle style{withAttributes(frm_->font(), section, {"font", "fontsize", "bold"}),
                          colorAttribute(section, "textcolor").value_or(frm_->ForeColor())};
    textArea = measureText(style.font, msgString, textArea, wrappedText);

    height = std::max(roundToPixels(textArea.bottom) + section.requiredPixels("belowtext"), parts.minHeight);
    const Size box{options.w ? *options.w : section.requiredPixels("width"), height};
    frm_->setPixelBounds(Rect::at(messagePosition(box, options), box));

    frm_->setBackColor(ParseColor(section.requiredAttribute("bkgcolor")));
    zlist().drawAll(*frm_);
    frm_->hdc().drawText(style, msgString, textArea, wrappedText);
    if (parts.icon)
        parts.icon->DrawToDC(frm_->hdc(), section.requiredPixels("iconleft"),
                             section.requiredPixels("icontop"));
    return run();
}

/// Returns the icon's id.
std::string UIDialog::chooseType(std::string_view text, std::optional<int> flags)
{
    if (!flags) {
        if (!text.empty())
            dialogType_ = "TA";
        return dialogType_;
    }

    const int bits = roundToInt16(*flags);
    if ((bits & typeBits) == messageFlags::ok)
        dialogType_ = "OK";
    else if ((bits & typeBits) == messageFlags::yesNo)
        dialogType_ = "YESNO";
    return std::to_string(bits & iconBits);
}

UIDialog::MessageParts UIDialog::addTypeParts(const XmlElement& section, const std::string& iconId,
                                              std::string& text)
{
    MessageParts parts;
    if (const std::string source = GetIconSrc(section, iconId); !source.empty()) {
        parts.icon = std::make_shared<cPNG>();
        skipOnError([&] { return parts.icon->LoadPNGFile(libmgr().resolveMediaPath(source)); });
        parts.textLeft =
            section.requiredPixels("iconleft") + roundToPixels(parts.icon->width()) + gapAfterIcon;
    }

    const XmlElement type = section.childWithId("dlgtype", dialogType_);
    parts.minHeight = type.pixels("minheight").value_or(0);
    for (const XmlElement& child : type.children())
        addTypeChild(child, text);
    return parts;
}

void UIDialog::addTypeChild(const XmlElement& child, std::string& text)
{
    if (child.tagName() == "message")
        text = child.text();

    const auto widget = makeWidget(child.tagName());
    if (!widget)
        return;
    skipOnError([&] { widget->initialize(*this, child); });
    zlist().tryAdd(widget, widget->ID());
    if (child.tagName() == "button")
        widget->setVisible(true);
}

Point UIDialog::messagePosition(Size box, const MessageOptions& options) const
{
    const Rect host = libmgr().mainForm().pixelBounds();
    const Point corner = host.origin() + Point{0, libmgr().stage()->pixelBounds().top};
    if (!options.X)
        return corner + Point{(host.width() - box.width) / 2, (host.height() - box.height) / 2};
    if (!options.Y)
        throw Error(ErrorCode::InvalidArgument, "a message box's X needs a Y");
    return corner + Point{*options.X, *options.Y};
}

} // namespace nelvox
