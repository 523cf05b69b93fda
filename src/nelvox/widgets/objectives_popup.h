#pragma once

#include "nelvox/core/mouse_router.h"
#include "nelvox/platform/forms/canvas.h"
#include "nelvox/widgets/framed_panel.h"

#include <string>
#include <string_view>

namespace nelvox {

class cObjective;
class UILinkTextV2;

/// Whoever opens an objectives pop-up, as the pop-up sees it.
class ObjPopupOwner : public virtual Object {
public:
    [[nodiscard]] virtual EngineServices& libmgr() const = 0;

    /// True while the pop-up is open.
    virtual void setLocked(bool locked) = 0;
    /// A row was clicked: the pop-up is off the screen, and the command is about to run.
    virtual void Refresh() {}
    /// That command has run, and has not cleaned up the pop-up.
    virtual void CleanupObjPopup() {}
};

/// A chapter's objectives as a list of links, in the host's picture box "picButtonBar". It opens once:
/// `Intialize`, `InitInstance`, `Show`. A click on a row or the loss of the focus closes it, and so does the
/// next pop-up that takes the box. Make it with `std::make_shared`.
class UIObjPopup : public WidgetOwner {
public:
    /// Which of the panel's edges lie at the anchor.
    enum class AnchorY { Top, Bottom };
    enum class AnchorX { Left, Right };

    /// Takes the picture box and reads a `topicmenu` element. Raises an error for whatever is missing.
    void Intialize(ObjPopupOwner& newParent, const XmlElement& meta);
    /// Lists the chapter, then places and draws the panel. The anchor is in pixels of the box's container.
    void InitInstance(std::string_view ChapterID, int connectX, int connecty, AnchorY yEdge = AnchorY::Top,
                      AnchorX xEdge = AnchorX::Left);
    /// Locks the owner. Raises an error after `Hide`.
    void Show();
    /// Unlocks the owner, and lets go of the picture box for good.
    void Hide();
    [[nodiscard]] bool Visible() const { return control_ && control_->Visible(); }
    /// The picture box keeps its picture and its visibility, and the owner its lock.
    void Cleanup();

    bool requestCommand(const std::string& command) override;

    /// The command of the row that was clicked, until it runs.
    std::string CommandRequest;

private:
    struct Spacing {
        int itemLeft = 0;
        int itemTop = 0;
        int itemRight = 0;
        int itemBottom = 0;
        int margin = 0;
        int maxBottom = 0;
        /// 0 for a panel that is as wide as its widest row.
        int maxWidth = 0;
    };

    void takeControl();
    void releaseControl();
    /// Returns the size of the panel.
    Size addRows(std::string_view chapterId);
    std::shared_ptr<UILinkTextV2> makeRow(const cObjective& objective, const XmlElement& meta);
    [[nodiscard]] Point place(Size panel, Point anchor, AnchorY yEdge, AnchorX xEdge) const;
    void onClick();

    WeakRef<ObjPopupOwner> owner_;
    WeakRef<PictureBox> control_;
    Subscriptions controlEvents_;
    UIFrame frame_;
    XmlElement rowTemplate_;
    Spacing spacing_;
    MouseRouter mouse_{zlist(), {.coordinates = MouseRules::Coordinates::Kept}};
};

} // namespace nelvox
