#pragma once

#include "nelvox/core/commands.h"
#include "nelvox/core/host_services.h"
#include "nelvox/platform/forms/form.h"
#include "nelvox/platform/system/xml.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nelvox {

class cDIBSection;

/// Pictures, keyed by media path and by picture id.
using PictureCache = Collection<std::shared_ptr<cDIBSection>>;

/// The section of the per-user settings that the engine uses, and its keys.
namespace settings {
inline constexpr std::string_view section = "Current Settings";
inline constexpr std::string_view filterLevel = "FilterLevel";
inline constexpr std::string_view windowPosition = "Window Position";
} // namespace settings

/// The engine as widgets and screens see it. It is itself the owner of the navigation buttons.
class EngineServices : public WidgetOwner, public GlobalSource {
public:
    /// The host's services; empty before `RegisterCommands` and after `Cleanup`.
    [[nodiscard]] virtual WeakRef<PictureBox> stage() const = 0;
    [[nodiscard]] virtual WeakRef<PictureBox> offscreen() const = 0;
    [[nodiscard]] virtual WeakRef<HostDisplayManager> DisplayManager() const = 0;

    /// These raise an error if the host has no such window.
    [[nodiscard]] Form& mainForm() const { return *stage()->parent(); }
    [[nodiscard]] PictureBox& hostBox(std::string_view name) const
    {
        return mainForm().control<PictureBox>(name);
    }

    /// Runs a command string: its handler gets it if it is a bare verb, the host otherwise. It never fails,
    /// but it may destroy the caller's screen, which is why it takes its own copies.
    virtual void ExecuteCommand(std::string cmd, Variant values) = 0;
    virtual void UnregisterCommands(const CommandHandler& obj) = 0;

    [[nodiscard]] virtual std::string resolveMediaPath(std::string_view partialFile) const = 0;
    /// The picture that all users of the file share; an empty one if the file cannot be read. A `picID` that
    /// is not empty becomes a second key for it in `UIMedia`.
    virtual std::shared_ptr<cDIBSection> LoadMedia(std::string_view mPath, std::string_view picID) = 0;
    std::shared_ptr<cDIBSection> LoadMedia(std::string_view mPath) { return LoadMedia(mPath, {}); }
    [[nodiscard]] virtual const PictureCache& UIMedia() const = 0;

    /// The first element selected; attributes and texts are read from it. Raises an error without a layout
    /// document, or for an invalid expression.
    [[nodiscard]] virtual XmlElement GetLayoutMeta(std::string_view xPath) const = 0;
    /// The section of that name, or nothing. Use it for a name that comes from outside the code.
    [[nodiscard]] virtual XmlElement layoutSection(std::string_view tag) const = 0;
    /// Cleans up what `zlist` holds and fills it with the section's widgets; `hotkeys` keeps its entries and
    /// gains the section's. Returns the section, or nothing. It never fails.
    virtual XmlElement loadLayout(std::string_view Tag, WidgetOwner& mgrObj, WidgetList& zlist,
                                  HotKeys& hotkeys) = 0;

    [[nodiscard]] virtual bool TopicMode() const = 0;
    [[nodiscard]] virtual bool UsingTitlebar() const = 0;
    virtual void CenterForm(Form& frmThis) = 0;
    /// The application name of the per-user settings: `gAppName`, taken from "FullAppName" if it is empty.
    [[nodiscard]] virtual std::string settingsName() = 0;

    /// Whether a filter is active. This also brings `FilterLevel` up to date.
    virtual bool filtered() = 0;
    [[nodiscard]] virtual std::int16_t FilterLevel() const = 0;
    /// Null without a filter document.
    [[nodiscard]] virtual std::shared_ptr<XmlDocument> xFilter() const = 0;
    [[nodiscard]] virtual std::int16_t topicLevel(std::string_view ChapterID,
                                                  std::string_view objTitle) const = 0;
    /// Whether the active filter shows topics of that level; false when none is active.
    virtual bool IsUnfilteredTopic(std::int16_t lvl) = 0;

    [[nodiscard]] virtual std::string ReadUserProfile(std::string_view sSection, std::string_view sItem,
                                                      std::string_view sDefault) const = 0;
    /// `useMaster` has no effect.
    virtual void WriteUserProfile(std::string_view sSection, std::string_view sItem, std::string_view sValue,
                                  bool useMaster) = 0;
};

/// The engine that was made last, for code that has no `libmgr`.
extern WeakRef<EngineServices> gEngine;

/// What the layout's font sizes are multiplied by, so that text is as many pixels high on every display.
extern float gPixelScale;

} // namespace nelvox
