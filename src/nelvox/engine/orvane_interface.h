#pragma once

#include "nelvox/core/engine_services.h"
#include "nelvox/platform/forms/controls.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nelvox {

class UnsavedChanges;

/// The engine, and the one object that a host creates itself, with `std::make_shared`.
///
/// A host calls `RegisterCommands`, `LoadFilter`, `AddObjective` for each objective and `InitObjectives`, in
/// that order; asks `CreateObject` for the teach box; and from then on sends commands to the handlers in its
/// registry. The engine never owns what the host hands it.
class OrvaneInterface final : public EngineServices, public CommandHandler {
public:
    static constexpr std::string_view className = "OrvaneInterface";

    OrvaneInterface();
    ~OrvaneInterface() override;

    /// Takes over the host's services (`gs` is the stage, `goff` the offscreen box) and becomes the display
    /// manager's `libmgr`. Then reads the configuration, registers the verbs, loads the layout and builds the
    /// title bar, passing over whichever of these fails.
    void RegisterCommands(CommandRegistry& cmdReg, PictureBox& gs, HostDisplayManager& dm,
                          HostEventManager& em, PictureBox& goff);
    /// Lets go of the host, leaves its registry and unloads the component's forms.
    void Cleanup();

    [[nodiscard]] WeakRef<PictureBox> stage() const override;
    [[nodiscard]] WeakRef<PictureBox> offscreen() const override;
    [[nodiscard]] WeakRef<HostDisplayManager> DisplayManager() const override;
    [[nodiscard]] WeakRef<HostEventManager> EventManager() const;
    [[nodiscard]] WidgetList& DisplayList() const;
    void Refresh() const;
    void UnhookObj(const Object& theObj) const;

    /// Empty while there is no display manager.
    [[nodiscard]] Variant GetGlobal(std::string_view name) const override;
    [[nodiscard]] bool TopicMode() const override;
    /// Sets the globals that `orvane.cfg` names and the host has not set. Raises an error without that file.
    void LoadGlobalsFromConfig() const;

    void ExecuteCommand(std::string cmd, Variant values) override;
    /// Unlike `ExecuteCommand`, this knows only the engine's own verbs, and lets their failures through.
    bool DoCommand(std::string_view cmd, const Variant& values) override;
    void UnregisterCommands(const CommandHandler& obj) override;
    [[nodiscard]] static VariantCollection stringToCollection(std::string_view values,
                                                              std::string_view delimChar = ",");
    [[nodiscard]] static VariantCollection arrayToCollection(const VariantArray& values);

    /// Makes a "dialog", the "teachbox" or a "quiz"; any other name gives a generic screen of that layout
    /// section, which the caller still has to `initialize`. The engine owns the teach box.
    std::shared_ptr<WidgetOwner> CreateObject(std::string_view objType);

    /// The same, but raises `TypeMismatch` if the name does not stand for a `T`.
    template <std::derived_from<WidgetOwner> T>
    std::shared_ptr<T> CreateObject(std::string_view objType)
    {
        if (auto object = std::dynamic_pointer_cast<T>(CreateObject(objType)))
            return object;
        throw Error(ErrorCode::TypeMismatch, std::string(objType));
    }

    void SetPopupText(const Parameters& params);
    /// The parameters, both optional, are whether to show it and an id. A caller that gives an id hides only
    /// the text that was shown under it.
    void ShowPopupText(const Parameters& params);
    /// The parameters are a template id, x, y and a command. False, after a message, for an unknown template.
    bool SetNavButton(const Parameters& params);
    /// The buttons stop working, but stay in the display list until the host removes them.
    void RemoveNavButtons();

    [[nodiscard]] std::string resolveMediaPath(std::string_view partialFile) const override;
    using EngineServices::LoadMedia;
    std::shared_ptr<cDIBSection> LoadMedia(std::string_view mPath, std::string_view picID) override;
    [[nodiscard]] const PictureCache& UIMedia() const override;
    void setUIMedia(PictureCache pictures);

    /// Tells the user in a message box if the layout cannot be read.
    void LoadLayoutFile();
    [[nodiscard]] XmlElement GetLayoutMeta(std::string_view xPath) const override;
    [[nodiscard]] XmlElement layoutSection(std::string_view tag) const override;
    XmlElement loadLayout(std::string_view Tag, WidgetOwner& mgrObj, WidgetList& zlist,
                          HotKeys& hotkeys) override;
    /// Hands a section to the host: its pictures as "SetBackground", "SetImage" and "ShowImage" commands, and
    /// its texts as items of the display list. A failure ends it part of the way through.
    void ShowLayout(std::string_view layoutTag);

    [[nodiscard]] bool UsingTitlebar() const override;
    /// Puts the main form where the user left it, or else in the middle of the screen; any other form goes
    /// over the middle of the main form.
    void CenterForm(Form& frmThis) override;
    [[nodiscard]] std::string settingsName() override;
    [[nodiscard]] static std::string getVersion();

    /// Objectives are declared in page order, and after `LoadFilter`, which knows their levels.
    void AddObjective(std::string_view ChapterID, std::string_view objLabel, std::int16_t StartPage,
                      std::int16_t ArrayIndex);
    /// Ends each objective where the next begins, and reads the learner's progress back. A chapter's last
    /// objective covers only its own start page.
    void InitObjectives();
    /// Marks the page as seen, stores that at once, and sets the global "Topic.title".
    void PageTouched(std::string_view ChapterID, int pageNum);
    [[nodiscard]] std::string CurrentTopicTitle(std::string_view ChapterID, int pageNum);
    void UpdateAllPageFlags();

    /// Does nothing for a title without a filter file.
    void LoadFilter();
    bool filtered() override;
    [[nodiscard]] std::int16_t FilterLevel() const override;
    void setFilterLevel(std::int16_t level);
    [[nodiscard]] std::shared_ptr<XmlDocument> xFilter() const override;
    void setXFilter(std::shared_ptr<XmlDocument> document);
    [[nodiscard]] std::int16_t topicLevel(std::string_view ChapterID,
                                          std::string_view objTitle) const override;
    bool IsUnfilteredTopic(std::int16_t lvl) override;
    /// The page to show next to `CurrentPage`, or 0 when no topic has to be jumped over. Ask only while
    /// `filtered`: with no filter active, every topic that has a level counts as hidden.
    [[nodiscard]] std::int16_t NextUnFilteredPage(std::string_view ChapterID, std::int16_t CurrentPage);
    [[nodiscard]] std::int16_t PreviousUnFilteredPage(std::string_view ChapterID, std::int16_t CurrentPage);

    [[nodiscard]] std::string ReadUserProfile(std::string_view sSection, std::string_view sItem,
                                              std::string_view sDefault) const override;
    /// Raises an error if the value cannot be stored. The change is then kept, and reads show it; it is
    /// stored with the next change to the file that can be, as the value that replaced the one that was
    /// read, so that a value that another process stored meanwhile stays.
    void WriteUserProfile(std::string_view sSection, std::string_view sItem, std::string_view sValue,
                          bool useMaster) override;
    /// Fills the list with the profile's user names, and selects the first.
    void LoadUserList(ListBox& theListBox) const;
    /// The learner's changes to the profile go through `changes`, which the host may share with its own
    /// record of the learner, and which keeps what could not be stored. The engine has its own until then.
    void keepUnsavedChangesIn(std::shared_ptr<UnsavedChanges> changes);

    /// The application name of the per-user settings; see `settingsName`.
    std::string gAppName;

private:
    struct Parts;

    void buildTitleBar();

    std::unique_ptr<Parts> parts_;
};

} // namespace nelvox
