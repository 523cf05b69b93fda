#pragma once

#include "nelvox/core/globals.h"
#include "nelvox/core/widget_owner.h"

#include <memory>
#include <string>
#include <string_view>

// What a host provides for the engine.
namespace nelvox {

namespace host {

inline constexpr std::string_view mainForm = "frmZQBackground";

/// The picture boxes that the engine looks for on the main form.
inline constexpr std::string_view stageBox = "stage";
inline constexpr std::string_view offscreenBox = "OffscreenBuffer";
inline constexpr std::string_view teachBox = "teachbox";
inline constexpr std::string_view hotWordBox = "HotwordFrame";
inline constexpr std::string_view popupTextBox = "popuptextpicture";
inline constexpr std::string_view optionMenuBox = "tboptions";
inline constexpr std::string_view filterMenuBox = "FilterOptions";
inline constexpr std::string_view objectivesBox = "picButtonBar";

/// The stage's `Tag` while the host shuts down.
inline constexpr std::string_view exitInProgress = "ExitInProgress";

/// The verb under which the host gets a command string that no handler took.
inline constexpr std::string_view proxyVerb = "PROXY";

} // namespace host

/// The codes with which the engine asks the host for a cursor.
enum class CursorRequest { Default = 0, Hand = 60, Custom = 99 };

/// Whether a value of the learner's record is shared with other titles. What that means is up to the host.
enum class Sharing { ThisTitle, Shared };

/// The host's globals, display list and lesson flow. It is also the owner of the texts that `ShowLayout`
/// makes, so it answers the stage's size as its layout size; the engine sets its `libmgr`.
class HostDisplayManager : public WidgetOwner, public GlobalSource {
public:
    virtual void SetGlobal(std::string_view name, Variant value) = 0;

    /// What the host draws on the stage, first to last.
    [[nodiscard]] virtual WidgetList& zorderlist() = 0;
    /// Composes the display list and shows the result now.
    virtual void Draw() = 0;
    /// True while a composition is due; setting it asks for one.
    [[nodiscard]] virtual bool needcomp() const = 0;
    virtual void setNeedcomp(bool needed) = 0;
    /// Objects that the host makes visible after the composition that is due.
    [[nodiscard]] virtual WidgetList& deferedShows() = 0;
    /// Empties the display list, except for `keep` if that is given.
    virtual void RemoveAll(const UIObject* keep) = 0;

    /// With `host::proxyVerb`: runs a command string. The host splits its verb from its arguments.
    virtual void DoCommand(std::string_view cmd, const std::string& commandString) = 0;
    /// Queues a command string, for when the page is left.
    virtual void AddToCommandStack(std::string_view cmd) = 0;
    /// A widget has acted on a release, so the click that follows it is not the host's.
    virtual void IgnoreNextClick() = 0;
    virtual void setCursor(CursorRequest code, const Object& requester) = 0;
    virtual void reporterror(std::string_view msg) = 0;
    /// For what the title's author should mend but the learner need not hear of. One line, without its end;
    /// the default writes it to standard error.
    virtual void tellAuthor(std::string_view note);

    /// Raises an error for a class that the host cannot make. The engine asks for an `XmlDocument`.
    [[nodiscard]] virtual std::shared_ptr<Object> NewObject(std::string_view progId) = 0;
    /// The full path of a title's file, or of a macro such as "$QTX". A full path resolves to itself.
    [[nodiscard]] virtual std::string resolveMediaPath(std::string_view partial) const = 0;
    [[nodiscard]] virtual std::string GetConfigString(std::string_view section, std::string_view key,
                                                      std::string_view fallback) const = 0;

    [[nodiscard]] virtual std::string ReadCurrentUser(std::string_view key, std::string_view fallback,
                                                      Sharing shared) const = 0;
    virtual void updateCurrentUser(std::string_view key, std::string_view value, Sharing shared) = 0;
    /// Stores a bookmark of the current place.
    virtual void addBMark(std::string_view title) = 0;

    /// Rebuilds the lesson index, because the filter has changed.
    virtual void ReloadIndex() = 0;
    [[nodiscard]] virtual std::string GlossaryDefinition(std::string_view term) const = 0;
};

class HostEventManager : public virtual Object {
public:
    /// Stops sending `events` ("ALL" for every kind) to `receiver`.
    virtual void removeinterest(std::string_view events, const Object& receiver) = 0;
};

} // namespace nelvox
