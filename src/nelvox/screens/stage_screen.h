#pragma once

#include "nelvox/core/commands.h"
#include "nelvox/core/mouse_router.h"
#include "nelvox/core/widget_owner.h"
#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/forms/canvas.h"
#include "nelvox/platform/system/xml.h"

#include <optional>
#include <string_view>

namespace nelvox {

/// A screen on the host's stage. It is an item of the display list, handles verbs, passes the stage's
/// input to its widgets, and repaints from a back buffer for as long as nothing has changed.
/// Make it with `std::make_shared`: the display list and the registry own it until its `Cleanup`.
class StageScreen : public UIObject, public WidgetOwner, public CommandHandler {
public:
    [[nodiscard]] static bool HasCommands() { return true; }
    virtual void RegisterCommands(CommandRegistry& registry) = 0;

    /// Composes the widgets on `surface` if `needcomp` is set. Otherwise it repaints the stage, and leaves
    /// `surface` alone.
    void Draw(Surface& surface) override;
    void Cleanup() override;

    /// The stage, while the screen takes its events.
    [[nodiscard]] WeakRef<Canvas> Host() const override { return stage_; }

    bool needcomp = false;

protected:
    StageScreen(MouseRules mouseRules, KeyNaming keyNaming);

    /// Raises `DuplicateKey` if a screen of this id is there already.
    void joinDisplayList();
    void hookStage();
    void releaseStage();
    /// Also sets `needcomp`. A failure is shown to the learner.
    bool createBackBuffer();
    void fillBackBuffer(Surface& source);
    void repaintStage();
    XmlElement loadSection(std::string_view tag);

    [[nodiscard]] MouseRouter& router() { return router_; }
    /// Raises `ObjectNotSet` unless the stage is hooked.
    [[nodiscard]] Canvas& stage() const { return *stage_; }

    virtual void compose(Surface& surface) = 0;
    virtual void onMouseMove(MouseEvent& event) { router_.move(stage(), event); }
    virtual void onMouseDown(MouseEvent& event) { router_.press(stage(), event); }
    virtual void onMouseUp(MouseEvent& event) { router_.release(stage(), event); }
    virtual void onClick() {}

private:
    void onKeyDown(const KeyEvent& key);

    MouseRouter router_;
    KeyNaming keyNaming_;
    WeakRef<Canvas> stage_;
    Subscriptions stageEvents_;
    std::optional<cDIBSection> backBuffer_;
};

} // namespace nelvox
