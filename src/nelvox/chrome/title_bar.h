#pragma once

#include "nelvox/chrome/subclassing.h"
#include "nelvox/core/engine_services.h"
#include "nelvox/imaging/dib_section.h"
#include "nelvox/imaging/window_region.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nelvox {

/// The engine's own title bar for a form without a frame: a picture with the title's icon, the series name,
/// and buttons to minimise and close. It cuts the form to the picture's outline and lets the user drag it.
/// Make it with `std::make_shared`, set the fields, call `SetBitmaps`, and then `setHost`.
class cEngingeTitlebar : public WindowHookOwner {
public:
    /// An empty name keeps the form's face. The size is in points, before `gPixelScale`.
    std::string FontName;
    std::int16_t FontSize = 0;
    bool FontBold = false;
    Color ActiveTextColor = colors::black;
    Color InactiveTextColor = colors::black;

    /// The title picture has the active look above the inactive one. The buttons picture has a column for
    /// minimise and one for close, in rows for normal, hover and pressed. Only the first call counts; it
    /// makes the component's folder the current one. A failure is traced.
    void SetBitmaps(std::string_view titleFile, std::string_view buttonsFile, int rightEdge);
    /// Sizes the form for the bar and the stage, shapes it, and moves its control "stage" under the bar.
    /// A failure is traced. The bar lets go of the form when that unloads.
    void setHost(Form& form);
    /// Unhooks the form, which keeps the bar alive until then, and makes its outline whole again.
    void releaseHost();
    [[nodiscard]] int height() const { return height_; }

    std::int32_t WindowProc(Form& window, const WindowMessage& message) override;

    Event<> CloseButton;
    Event<> MinimizeButton;

private:
    enum class Button { None, Minimize, Close };
    enum class Look { Normal, Hover, Pressed };

    static constexpr std::string_view className = "cEngingeTitlebar";
    static constexpr bool UsingRegion = true;

    void loadTitlePicture(std::string_view file);
    void loadButtonsPicture(std::string_view file, int rightEdge);
    void ApplyWindowRegion();
    void SetWindowKeyColor(Color key);

    void DrawTitleBar();
    void drawIcon(Form& form);
    void drawCaption(Form& form) const;
    void DrawButton(Button button) const;
    [[nodiscard]] Rect buttonArea(Button button) const;
    [[nodiscard]] Button HitTestButton(Point point) const;

    void listenTo(Form& form);
    void hostActivated();
    void followActivation(bool active);
    std::int32_t hitTest(Point point);
    void setHover(Button button);
    void showHoverLook(Look look);
    void hostMouseMove(const MouseEvent& event);
    void hostMouseDown(const MouseEvent& event);
    void hostMouseUp(const MouseEvent& event);
    void close();
    void hostKeyDown(const KeyEvent& event);
    void HandleAltF4(const KeyEvent& event);
    void hostQueryUnload(const UnloadRequest& request);

    WeakRef<Form> myHost_;
    Subscriptions hostEvents_;
    cDIBSectionRegion region_;

    std::shared_ptr<cDIBSection> titlePicture_;
    std::shared_ptr<cDIBSection> buttonsPicture_;
    std::optional<AlphaImage> icon_;
    int height_ = 0;
    Rect closeArea_;

    bool active_ = true;
    /// Until the bar has been drawn with its icon on a visible form.
    bool needRedraw_ = true;
    /// Only the hovered button can have another look than the normal one.
    Button hover_ = Button::None;
    Look hoverLook_ = Look::Normal;
};

/// The bar of the host's main form, which the engine owns.
extern WeakRef<cEngingeTitlebar> gTitlebar;

enum class TitlebarReading {
    Lenient, ///< What is missing or unreadable keeps the bar's default.
    Strict,  ///< It raises an error, except that the two colours may be absent.
};

/// A bar with the font, colours and pictures of the layout's `titlebar` element, ready for `setHost`.
[[nodiscard]] std::shared_ptr<cEngingeTitlebar>
makeTitlebar(const XmlElement& titlebar, const EngineServices& engine, TitlebarReading reading);

} // namespace nelvox
