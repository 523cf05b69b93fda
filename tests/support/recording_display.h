#pragma once

#include "nelvox/core/host_services.h"
#include "nelvox/platform/forms/canvas.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nelvox::test {

/// A display manager that keeps globals, really composes its display list, and writes down everything else
/// that it is asked to do. Nothing happens by itself: a test calls `Draw` when it wants a composition.
class RecordingDisplay : public HostDisplayManager, public HostEventManager {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    RecordingDisplay(PictureBox& stage, PictureBox& offscreen, std::string titleFolder);

    /// Names match without regard to case.
    [[nodiscard]] Variant GetGlobal(std::string_view name) const override;
    void SetGlobal(std::string_view name, Variant value) override;

    [[nodiscard]] WidgetList& zorderlist() override { return displayList_; }
    /// Draws the visible items on a white offscreen box, copies that to the stage, and completes the deferred
    /// shows. `needcomp` holds while the items draw; the failure of one reaches the caller.
    void Draw() override;
    [[nodiscard]] bool needcomp() const override { return needcomp_; }
    void setNeedcomp(bool needed) override { needcomp_ = needed; }
    [[nodiscard]] WidgetList& deferedShows() override { return deferredShows_; }
    /// Cleans up what it removes.
    void RemoveAll(const UIObject* keep) override;
    [[nodiscard]] std::optional<int> layoutWidth() const override { return stage_.clientSize().width; }
    [[nodiscard]] std::optional<int> layoutHeight() const override { return stage_.clientSize().height; }

    void DoCommand(std::string_view cmd, const std::string& commandString) override;
    void AddToCommandStack(std::string_view cmd) override { commandStack.emplace_back(cmd); }
    void IgnoreNextClick() override { ++ignoredClicks; }
    void setCursor(CursorRequest code, const Object& /*requester*/) override { cursors.push_back(code); }
    void reporterror(std::string_view msg) override { reportedErrors.emplace_back(msg); }
    void tellAuthor(std::string_view note) override { authorNotes.emplace_back(note); }
    void addBMark(std::string_view title) override { bookmarks.emplace_back(title); }
    void ReloadIndex() override { ++indexReloads; }
    void removeinterest(std::string_view events, const Object& receiver) override;

    [[nodiscard]] std::shared_ptr<Object> NewObject(std::string_view progId) override;
    [[nodiscard]] std::string resolveMediaPath(std::string_view partial) const override;
    [[nodiscard]] std::string GetConfigString(std::string_view section, std::string_view key,
                                              std::string_view fallback) const override;
    [[nodiscard]] std::string ReadCurrentUser(std::string_view key, std::string_view fallback,
                                              Sharing shared) const override;
    void updateCurrentUser(std::string_view key, std::string_view value, Sharing shared) override;
    [[nodiscard]] std::string GlossaryDefinition(std::string_view term) const override;

    /// The command strings that no handler took.
    std::vector<std::string> proxied;
    /// Called after each of them is written down, for a test that wants the host to react.
    std::function<void(const std::string& command)> onProxy;
    std::vector<std::string> commandStack;
    std::vector<std::string> reportedErrors;
    std::vector<std::string> authorNotes;
    std::vector<std::string> bookmarks;
    std::vector<CursorRequest> cursors;
    /// The objects for which all events were turned off.
    std::vector<const Object*> unhooked;
    int compositions = 0;
    int ignoredClicks = 0;
    int indexReloads = 0;

    Texts userRecord;
    Texts sharedUserRecord;
    /// Keyed by "section/key".
    Texts config;
    /// Keyed by term.
    Texts definitions;
    /// Globals whose reading fails, as a host's may (lower case).
    std::vector<std::string> unreadableGlobals;
    /// The classes that `NewObject` makes an XML document for.
    std::vector<std::string> documentClasses{"MSXML2.DOMDocument", "MSXML.DOMDocument"};

private:
    PictureBox& stage_;
    PictureBox& offscreen_;
    std::string titleFolder_;
    std::map<std::string, Variant> globals_;
    WidgetList displayList_;
    WidgetList deferredShows_;
    bool needcomp_ = false;
};

} // namespace nelvox::test
