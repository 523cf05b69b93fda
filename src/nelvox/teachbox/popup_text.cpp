#include "nelvox/teachbox/popup_text.h"

#include "nelvox/core/layout_values.h"
#include "nelvox/core/surfaces.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/teachbox/teach_box.h"

namespace nelvox {

XmlElement UIPopupTextV2::initialize(EngineServices& newParent)
{
    setLibmgr(newParent);
    HotKeys unused;
    XmlElement meta = newParent.loadLayout("popuptext", *this, zlist(), unused);

    margins_ = meta.pixels("margins").value_or(0);
    style_.font = Font::inPoints(meta.attribute("font").value_or(""),
                                 meta.integer("size").value_or(0) * static_cast<double>(gPixelScale),
                                 meta.boolean("bold").value_or(false));
    style_.color = colorAttribute(meta, "color").value_or(colors::black);
    bkgColor_ = colorAttribute(meta, "bkgcolor").value_or(colors::black);
    return meta;
}

void UIPopupTextV2::SetParams(const Parameters& params)
{
    position_.x = params.pixels(1);
    position_.y = params.pixels(2);
    textRect_ = {0, 0, params.pixels(3) - 1, params.pixels(4) - 1};

    control_ = libmgr().hostBox(host::popupTextBox);
    if (PictureBox& stage = *libmgr().stage(); control_->Container().get() != &stage)
        control_->setContainer(stage);

    Text = params.Item(5).toText();
    if (IsTextKey(Text))
        Text = gTeachbox->findText(Text);

    control_->setAutoRedraw(true);
    control_->font() = style_.font;
    control_->setForeColor(style_.color);
    textRect_ = measureText(style_.font, Text, textRect_, wrappedText).translated({margins_, margins_});
}

void UIPopupTextV2::Show()
{
    if (!control_ || (control_->Visible() && control_->Tag == Text))
        return;

    PictureBox& box = *control_;
    box.setVisible(false);
    const Point size = Point{textRect_.right, textRect_.bottom} + Point{margins_, margins_};
    box.setPixelBounds(Rect::at(position_, {size.x, size.y}));
    box.setBackColor(bkgColor_);
    zlist().drawAll(box);
    box.hdc().drawText(style_, Text, textRect_, wrappedText);
    refreshIfPersistent(box);
    box.Tag = Text;
    box.setVisible(true);
}

void UIPopupTextV2::Hide()
{
    if (control_)
        control_->setVisible(false);
}

void UIPopupTextV2::Cleanup()
{
    zlist().Cleanup();
    setLibmgr(nullptr);
    control_.reset();
}

} // namespace nelvox
