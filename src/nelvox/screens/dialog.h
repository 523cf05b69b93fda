#pragma once

#include "nelvox/core/engine_services.h"
#include "nelvox/core/mouse_router.h"
#include "nelvox/imaging/window_region.h"
#include "nelvox/platform/forms/controls.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nelvox {

class cPNG;

/// The parts of `MessageOptions::msgButtons`: a type plus an icon id.
namespace messageFlags {
inline constexpr int ok = 0;
inline constexpr int yesNo = 4;
inline constexpr int critical = 16;
inline constexpr int question = 32;
inline constexpr int exclamation = 48;
inline constexpr int information = 64;
} // namespace messageFlags

struct MessageOptions {
    /// Without it, a box with a text is of the type "TA", and one without keeps the dialog's type.
    std::optional<int> msgButtons;
    /// Without it, the title is the global "FullAppName".
    std::optional<std::string> sTitle;
    /// In pixels from the stage's corner. Without `X` the box is centred.
    std::optional<int> X;
    std::optional<int> Y;
    std::optional<int> w;
};

/// A modal window that a layout section describes, or a message box. Its result is the id of the button
/// that closed it, what follows "$DLG:" in a hot key's command, or empty if it was closed in another way.
class UIDialog : public WidgetOwner {
public:
    ~UIDialog() override;

    [[nodiscard]] static bool HasCommands() { return false; }

    /// Adopts a form, hiding its controls. The dialog unloads it in the end.
    void setForm(std::shared_ptr<Form> form);

    /// Builds the dialog on a new blank form, from the section that `dlgType` or else `setVariation` names.
    /// With a `hostForm` it is built on that, from the section named after the form that the dialog held.
    /// `dlgType` receives the name that was used. Raises an error if there is no such section.
    void SetupDialog(std::string& dlgType, std::shared_ptr<Form> hostForm = nullptr);
    /// May run again and again, until the form is unloaded.
    std::string ShowModal();

    /// Builds a box from the section "dialog" and runs it. A type that has a `message` of its own puts that
    /// into `msgString`. Raises an error if the section lacks a measure.
    std::string ShowMsgBox(std::string& msgString, const MessageOptions& options = {});
    void setVariation(std::string_view type) { dialogType_ = upperCase(type); }
    /// Whether the layout has a message box of the dialog's type.
    [[nodiscard]] bool IsMsgBoxType() const;

    void Draw();
    void Cleanup();

    /// The last list box and text box that the section made.
    [[nodiscard]] WeakRef<ListBox> myLB() const { return myLB_; }
    [[nodiscard]] WeakRef<TextBox> myTB() const { return myTB_; }

    [[nodiscard]] std::optional<int> layoutHeight() const override { return height; }

    int height = 0;

private:
    /// What a message box's type adds to the section.
    struct MessageParts {
        std::shared_ptr<cPNG> icon;
        int textLeft = 0;
        int minHeight = 0;
    };

    void useForm(std::shared_ptr<Form> form);
    void useBlankForm();
    void unloadForm();
    XmlElement loadSection(std::string_view tag);
    void addControls(const XmlElement& section);
    void size(const XmlElement& section);
    void shape(Color key);
    std::string run();

    [[nodiscard]] std::string chooseType(std::string_view text, std::optional<int> flags);
    MessageParts addTypeParts(const XmlElement& section, const std::string& iconId, std::string& text);
    void addTypeChild(const XmlElement& child, std::string& text);
    [[nodiscard]] Point messagePosition(Size box, const MessageOptions& options) const;

    void onMouseMove(MouseEvent& event);
    void onMouseDown(MouseEvent& event);
    void onMouseUp(MouseEvent& event);
    void onClick();
    void onKeyDown(KeyEvent& key);
    void listenToControls();
    void enable(std::string_view id, bool enabled);
    void beginDrag();
    void close();

    std::shared_ptr<Form> frm_;
    WeakRef<ListBox> myLB_;
    WeakRef<TextBox> myTB_;
    Subscriptions formEvents_;
    Subscriptions controlEvents_;
    MouseRouter mouse_{zlist()};
    cDIBSectionRegion windowRegion_;

    std::string dialogType_;
    std::string dialogResult_;
    int titlebarHeight_ = 0;
    bool drawn_ = false;
};

} // namespace nelvox
