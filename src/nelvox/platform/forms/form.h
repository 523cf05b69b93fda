#pragma once

#include "nelvox/platform/forms/canvas.h"
#include "nelvox/platform/forms/window_message.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

/// The engine unloads its own forms, and never the host's.
enum class FormOwner { Host, Component };
enum class FormState { Normal = 0, Minimized = 1 };

struct UnloadRequest {
    enum class Cause { User, Code };

    Cause UnloadMode = Cause::Code;
    bool Cancel = false;
};

/// A top-level window, which owns its controls. It is loaded from its construction until `unload` or its
/// destruction, and starts hidden and without a border.
class Form : public Canvas {
public:
    explicit Form(std::string name, FormOwner owner = FormOwner::Host);
    ~Form() override;

    [[nodiscard]] std::string Caption() const;
    void setCaption(std::string_view caption);
    /// The same picture in one or more sizes.
    void setIcon(const std::vector<AlphaImage>& images);

    /// All controls on the form, at any depth, in the order in which they were added.
    [[nodiscard]] std::vector<std::shared_ptr<Window>> Controls() const;
    /// Names match without regard to case.
    [[nodiscard]] Window* findControl(std::string_view name) const;

    /// Raises `NoSuchMember` if the form has no control of that name and class.
    template <std::derived_from<Window> Control>
    [[nodiscard]] Control& control(std::string_view name) const
    {
        if (auto* found = dynamic_cast<Control*>(findControl(name)))
            return *found;
        throw Error(ErrorCode::NoSuchMember, std::string(name));
    }

    /// Whether the form sees keys before its controls do.
    [[nodiscard]] bool KeyPreview() const;
    void setKeyPreview(bool preview);

    void setVisible(bool visible) override;
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    /// Shows the form over `owner`, and returns when it is hidden or unloaded. Meanwhile other forms take
    /// no input.
    void showModal(Form& owner);

    [[nodiscard]] FormState WindowState() const;
    void setWindowState(FormState state);

    /// Raises `QueryUnload`, which may cancel it, and `Unload`; then hides the form, sends it
    /// `MessageId::Destroy` and releases its controls. Closing the window does the same. An unloaded
    /// form cannot be shown again.
    void unload(UnloadRequest::Cause cause = UnloadRequest::Cause::Code);
    [[nodiscard]] bool loaded() const;

    /// Makes the form an overlay: `image`, scaled in opacity by 0 to 255, is all it shows; it stays on top,
    /// has no task-bar button, and lets the mouse through.
    void setOverlayImage(const AlphaImage& image, std::uint8_t opacity);
    /// Cuts the pixels of that colour out of the window, each time it is presented.
    void setKeyColor(Color key);

    /// Installs another procedure and returns the one that it replaces.
    WindowProcedure setWindowProcedure(WindowProcedure procedure);
    std::int32_t SendMessage(const WindowMessage& message);
    /// A screen point in pixels of the form's inside.
    [[nodiscard]] Point screenToClient(Point point) const;

    /// A property that was never set is 0.
    [[nodiscard]] std::int32_t property(std::string_view name) const;
    void setProperty(std::string_view name, std::int32_t value);

    /// Raised when the form is shown, and whenever it becomes the active window.
    Event<> Activate;
    Event<UnloadRequest&> QueryUnload;
    Event<> Unload;

private:
    void destroy();
};

/// Every loaded form of the process, oldest first.
[[nodiscard]] std::vector<WeakRef<Form>> loadedForms();
/// Those of them that belong to the component.
[[nodiscard]] std::vector<WeakRef<Form>> componentForms();

/// The caption of the application's active form; empty while another program is in front.
[[nodiscard]] std::string foregroundWindowTitle();

} // namespace nelvox
