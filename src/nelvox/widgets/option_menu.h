#pragma once

#include "nelvox/widgets/objectives_popup.h"
#include "nelvox/widgets/option_item.h"

#include <array>
#include <memory>
#include <optional>

namespace nelvox {

struct StateColorSet {
    Color bkg = colors::black;
    /// Also the colour of a separator's line.
    Color outline = colors::black;
    Color txt = colors::black;
    Color shortcut = colors::black;
};

/// The layout's `optionmenu`: a framed column of rows that pops up in a picture box of the host. Several
/// menus may share a box, which belongs to the one that drew it last. Make it with `std::make_shared`.
class UIOptionMenuV2 : public Widget, public ObjPopupOwner {
public:
    /// Which picture box it uses: "tboptions" or "FilterOptions".
    enum class Kind { Options, Filter };

    /// After a failure the menu has the rows that came before it.
    void initialize(WidgetOwner& newParent, const XmlElement& meta, Kind kind);
    void initialize(WidgetOwner& newParent, const XmlElement& meta) override
    {
        initialize(newParent, meta, Kind::Options);
    }
    /// Closes the menu if it is open. The rows' hot keys stay with the owner.
    void Cleanup() override;

    /// A container's drawing pass draws nothing of it.
    using Widget::Draw;
    /// Opens the menu afresh, above an anchor if there is room and else below it. The anchor's left, top and
    /// height are in pixels of the box's container.
    void Draw(int obx, int oby, int obh);
    /// Also closes the objectives pop-up.
    void Hide();
    [[nodiscard]] bool Visible() const override { return control_ && control_->Visible(); }

    /// Opens the current chapter's objectives beside a row or, without one, above the owner's "Options"
    /// button.
    void ShowTopicMenu(const UIOptionItemV2* refItem = nullptr);
    void CleanupObjPopup() override;
    /// A locked menu ignores the mouse. Unlocking it hides it.
    [[nodiscard]] bool Locked() const { return locked_; }
    void setLocked(bool locked) override;

    using Widget::parent;
    [[nodiscard]] EngineServices& libmgr() const override { return parent().libmgr(); }
    [[nodiscard]] const StateColorSet& StateColors(WidgetState state) const;
    [[nodiscard]] const Font& font() const { return font_; }

    /// Keyed by id.
    Collection<std::shared_ptr<UIOptionItemV2>> items;
    int width = 0;
    /// The first row's box. A separator is half as high.
    int itemLeft = 0;
    int itemTop = 0;
    int itemWidth = 0;
    int itemHeight = 0;
    int cornerRadius = 0;
    /// Within a row's box.
    int itemTextLeft = 0;
    int itemTextTop = 0;
    int shortcutLeft = 0;

private:
    void readStyle(const XmlElement& meta);
    void LoadFrame(const XmlElement& meta);
    void LoadColorDef(const XmlElement& meta);
    void addItem(const XmlElement& meta);

    [[nodiscard]] int below(const UIOptionItemV2& row, int top) const;
    [[nodiscard]] int height() const;
    void drawFrame(Size size);
    void drawRows();
    [[nodiscard]] Point place(const Rect& anchor, int menuHeight) const;

    void takeControl();
    void releaseControl();
    void onMouseDown(const MouseEvent& event);
    void onMouseMove(const MouseEvent& event);
    void onMouseUp(const MouseEvent& event);
    void runCommand(UIOptionItemV2& row);

    Kind kind_ = Kind::Options;
    WeakRef<PictureBox> control_;
    Color bkgColor_ = colors::black;
    Font font_;
    std::array<StateColorSet, 5> colorTable_{};
    std::optional<cDIBSection> frameImage_;
    FramePieces pieces_;
    /// Black stands for none.
    Color shapeColor_ = colors::black;
    cDIBSectionRegion menuRegion_;

    Subscriptions controlEvents_;
    std::shared_ptr<UIOptionItemV2> pressedItem_;
    bool locked_ = false;
    std::shared_ptr<UIObjPopup> objPopup_;
};

} // namespace nelvox
