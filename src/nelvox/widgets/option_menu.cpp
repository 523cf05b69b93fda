#include "nelvox/widgets/option_menu.h"

#include "nelvox/core/engine_services.h"
#include "nelvox/core/layout_values.h"

#include <algorithm>

namespace nelvox {
namespace {

/// In the order of `WidgetState`.
constexpr std::array<std::string_view, 5> colorSetIds{"normal", "rollover", "down", "disabled", "separator"};

constexpr int anchorGap = 3;
constexpr int bottomGap = 5;

} // namespace

void UIOptionMenuV2::initialize(WidgetOwner& newParent, const XmlElement& meta, Kind kind)
{
    setParent(newParent);
    kind_ = kind;
    control_ = libmgr().hostBox(kind == Kind::Filter ? host::filterMenuBox : host::optionMenuBox);
    control_->setScaleMode(Unit::Pixels);
    control_->setAutoRedraw(true);
    items.clear();
    readStyle(meta);

    for (const XmlElement& child : meta.children()) {
        if (child.tagName() == "frame")
            LoadFrame(child);
        else if (child.tagName() == "optionitem")
            addItem(child);
        else if (child.tagName() == "colordef")
            LoadColorDef(child);
    }
}

void UIOptionMenuV2::readStyle(const XmlElement& meta)
{
    bkgColor_ = colorAttribute(meta, "bkgcolor").value_or(colors::black);
    font_ = Font::inPoints(meta.attribute("font").value_or(""), meta.number("size").value_or(0) * gPixelScale,
                           meta.boolean("bold").value_or(false));

    const auto length = [&](std::string_view name) { return meta.pixels(name).value_or(0); };
    itemLeft = length("itemleft");
    itemTop = length("itemtop");
    itemWidth = length("itemwidth");
    itemHeight = length("itemheight");
    itemTextLeft = length("itemtextleft");
    itemTextTop = length("itemtexttop");
    shortcutLeft = length("shortcutleft");
    cornerRadius = length("cornerradius");
    width = length("width");
}

void UIOptionMenuV2::LoadFrame(const XmlElement& meta)
{
    frameImage_.emplace().CreateFromFile(libmgr().resolveMediaPath(meta.requiredAttribute("src")));
    if (const auto key = meta.attribute("transparentcolor"))
        frameImage_->setTransparentColor(ParseColor(*key));
    if (const auto shape = meta.attribute("shapecolor"))
        shapeColor_ = ParseColor(*shape);
    for (const XmlElement& piece : meta.children())
        pieces_.LoadFramePiece(piece);
}

void UIOptionMenuV2::LoadColorDef(const XmlElement& meta)
{
    const auto* id = std::ranges::find(colorSetIds, meta.attribute("id").value_or(""));
    StateColorSet& set = colorTable_[id == colorSetIds.end() ? 0 : id - colorSetIds.begin()];
    set = {.bkg = colorAttribute(meta, "bkg").value_or(set.bkg),
           .outline = colorAttribute(meta, "outline").value_or(set.outline),
           .txt = colorAttribute(meta, "txt").value_or(set.txt),
           .shortcut = colorAttribute(meta, "shortcut").value_or(set.shortcut)};
}

void UIOptionMenuV2::addItem(const XmlElement& meta)
{
    const auto row = std::make_shared<UIOptionItemV2>();
    row->initialize(*this, meta);
    items.Add(row, row->ID());
}

const StateColorSet& UIOptionMenuV2::StateColors(WidgetState state) const
{
    const auto index = static_cast<std::size_t>(state);
    if (index >= colorTable_.size())
        throw Error(ErrorCode::OutOfRange, "a row has five states");
    return colorTable_[index];
}

void UIOptionMenuV2::Draw(int obx, int oby, int obh)
{
    takeControl();
    PictureBox& box = *control_;
    const Size size{width, height()};
    box.setPixelBounds(Rect::at(box.pixelBounds().origin(), size));
    box.setBackColor(bkgColor_);
    drawFrame(size);
    drawRows();

    box.moveToPixel(place(Rect::at({obx, oby}, {0, obh}), size.height));
    box.Refresh();
    box.ZOrder();
    box.setVisible(true);
}

int UIOptionMenuV2::below(const UIOptionItemV2& row, int top) const
{
    return roundToPixels(top + (row.isSeparator() ? itemHeight / 2 : itemHeight));
}

int UIOptionMenuV2::height() const
{
    int bottom = itemTop;
    for (const auto& row : items)
        bottom = below(*row, bottom);
    return bottom + pieces_.bottomEdgeHeight() - 1 + itemHeight / 2;
}

void UIOptionMenuV2::drawFrame(Size size)
{
    if (!frameImage_)
        throw Error(ErrorCode::ObjectNotSet, "the menu has no frame");

    cDIBSection menuImage;
    menuImage.Create(size);
    menuImage.Clear(colors::white);
    pieces_.paint(*frameImage_, menuImage.hdc(), menuImage.bounds());
    menuImage.PaintPicture(control_->hdc());

    const bool shaped = shapeColor_ != colors::black;
    if (shaped)
        menuRegion_.Create(menuImage, shapeColor_);
    menuRegion_.setApplied(*control_, shaped);
}

void UIOptionMenuV2::drawRows()
{
    int top = itemTop;
    for (const auto& row : items) {
        row->Draw(*control_, itemLeft, top, UIOptionItemV2::EnabledCheck::Update);
        top = below(*row, top);
    }
}

Point UIOptionMenuV2::place(const Rect& anchor, int menuHeight) const
{
    int top = anchor.top - anchorGap - menuHeight;
    if (top < 0)
        top = anchor.bottom + anchorGap;
    if (const int stageHeight = libmgr().stage()->pixelBounds().height(); top + menuHeight > stageHeight)
        top = stageHeight - bottomGap - menuHeight;
    return {std::min(anchor.left, control_->Container()->clientSize().width - width), top};
}

void UIOptionMenuV2::Cleanup()
{
    if (!controlEvents_.empty())
        Hide();
    releaseControl();
    for (const auto& row : items)
        row->Cleanup();
    items.clear();
    control_.reset();
    frameImage_.reset();
    menuRegion_.Destroy();
    Widget::Cleanup();
}

} // namespace nelvox
