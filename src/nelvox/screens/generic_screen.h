#pragma once

#include "nelvox/screens/stage_screen.h"
#include "nelvox/screens/summary_points.h"
#include "nelvox/widgets/objectives_popup.h"

#include <memory>
#include <string>
#include <string_view>

namespace nelvox {

/// The screen of every layout section that has no class of its own, such as the splash, the main menu, and
/// a chapter's objectives and summary. It is set up by `LoadContext`, `RegisterCommands` and `initialize`.
class UIContext : public StageScreen, public ObjPopupOwner {
public:
    UIContext();

    /// Builds the widgets of that section, whose name becomes the screen's id.
    void LoadContext(std::string_view which);
    void RegisterCommands(CommandRegistry& registry) override;
    /// Puts the screen on the stage. Raises `DuplicateKey` if one of its id is there already.
    void initialize();
    void Cleanup() override;

    bool DoCommand(std::string_view cmd, const Variant& values) override;
    /// The point shows when the screen is next composed, which this does not ask for.
    void AddSummaryPoint(std::string_view SummaryText);
    /// Opens a chapter's objectives. The parameters are its id, and the x and y of the anchor.
    void ShowDropdown(const Parameters& params);

    /// Repaints the stage from the back buffer.
    void Refresh() override;
    [[nodiscard]] WeakRef<Canvas> DrawSurface() const { return Host(); }

    /// While the objectives pop-up is open, the mouse reaches no widget.
    [[nodiscard]] bool Locked() const { return locked_; }
    void setLocked(bool locked) override { locked_ = locked; }

    [[nodiscard]] EngineServices& libmgr() const override { return StageScreen::libmgr(); }
    bool requestCommand(const std::string& command) override;
    [[nodiscard]] bool standsInForTeachBox() const override { return true; }

    /// The command of a link that was clicked. The next click of the stage runs it.
    std::string CommandRequest;

private:
    void compose(Surface& surface) override;
    void onMouseMove(MouseEvent& event) override;
    void onMouseDown(MouseEvent& event) override;
    void onMouseUp(MouseEvent& event) override;
    void onClick() override;

    void dismissPopup();
    void discardPopup();

    bool locked_ = false;
    std::shared_ptr<UIObjPopup> objectivesPopup_;
    SummaryPoints summaryPoints_;
};

} // namespace nelvox
