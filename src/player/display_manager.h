#pragma once

#include "player/learner.h"
#include "player/main_window.h"
#include "player/title.h"

#include "nelvox/core/host_services.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvox::player {

/// The engine's view of the player: the globals, the stage and the title's data.
class DisplayManager final : public HostDisplayManager {
public:
    DisplayManager(const Title& title, MainWindow& window, Learner& learner);

    [[nodiscard]] Variant GetGlobal(std::string_view name) const override;
    void SetGlobal(std::string_view name, Variant value) override;

    [[nodiscard]] WidgetList& zorderlist() override { return displayList_; }
    [[nodiscard]] WidgetList& deferedShows() override { return deferredShows_; }
    void Draw() override;
    [[nodiscard]] bool needcomp() const override { return compositionDue_; }
    void setNeedcomp(bool needed) override;
    /// Cleans up what it removes, and drops the background.
    void RemoveAll(const UIObject* keep) override;
    /// What lies under the display list; null for none.
    void setBackground(std::shared_ptr<cDIBSection> picture);

    void DoCommand(std::string_view cmd, const std::string& commandString) override;
    void AddToCommandStack(std::string_view cmd) override;
    /// The queued commands, newest first.
    [[nodiscard]] Commands takeCommandStack();

    void IgnoreNextClick() override { ignoreClick_ = true; }
    /// Whether `IgnoreNextClick` was called since this was last asked.
    bool takeIgnoreClick() { return std::exchange(ignoreClick_, false); }
    void setCursor(CursorRequest code, const Object& requester) override;
    void reporterror(std::string_view msg) override { ErrorReported.raise(std::string(msg)); }

    [[nodiscard]] std::shared_ptr<Object> NewObject(std::string_view progId) override;
    [[nodiscard]] std::string resolveMediaPath(std::string_view partial) const override;
    [[nodiscard]] std::string GetConfigString(std::string_view section, std::string_view key,
                                              std::string_view fallback) const override;

    [[nodiscard]] std::string ReadCurrentUser(std::string_view key, std::string_view fallback,
                                              Sharing shared) const override;
    void updateCurrentUser(std::string_view key, std::string_view value, Sharing shared) override;
    /// The bookmark list names a place by its chapter and objective, so the title is not kept.
    void addBMark(std::string_view /*title*/) override { BookmarkRequested.raise(); }

    void ReloadIndex() override;
    [[nodiscard]] std::string GlossaryDefinition(std::string_view term) const override;

    [[nodiscard]] std::optional<int> layoutWidth() const override { return title_.stageSize.width; }
    [[nodiscard]] std::optional<int> layoutHeight() const override { return title_.stageSize.height; }

    Event<const std::string&> CommandArrived;
    Event<const std::string&> ErrorReported;
    Event<> BookmarkRequested;

private:
    void publishTitle();
    void compose();
    void completeDeferredShows();

    const Title& title_;
    MainWindow& window_;
    Learner& learner_;

    std::unordered_map<std::string, Variant> globals_;
    std::shared_ptr<cDIBSection> background_;
    WidgetList displayList_;
    WidgetList deferredShows_;
    Commands commandStack_;
    bool compositionDue_ = false;
    bool ignoreClick_ = false;
    WeakRef<const Object> cursorOwner_;
};

} // namespace nelvox::player
