#include "support/recording_display.h"

#include "nelvox/platform/system/xml.h"

#include <algorithm>
#include <utility>

namespace nelvox::test {

namespace {

std::string lookUp(const RecordingDisplay::Texts& texts, std::string_view key, std::string_view fallback)
{
    const auto found = texts.find(key);
    return found == texts.end() ? std::string(fallback) : found->second;
}

} // namespace

RecordingDisplay::RecordingDisplay(PictureBox& stage, PictureBox& offscreen, std::string titleFolder)
    : stage_(stage), offscreen_(offscreen), titleFolder_(std::move(titleFolder))
{}

Variant RecordingDisplay::GetGlobal(std::string_view name) const
{
    if (std::ranges::find(unreadableGlobals, lowerCase(name)) != unreadableGlobals.end())
        throw Error(ErrorCode::ObjectRequired, std::string(name));
    const auto found = globals_.find(lowerCase(name));
    return found == globals_.end() ? Empty : found->second;
}

void RecordingDisplay::SetGlobal(std::string_view name, Variant value)
{
    globals_[lowerCase(name)] = std::move(value);
}

void RecordingDisplay::Draw()
{
    ++compositions;
    needcomp_ = true;
    DeviceContext& picture = offscreen_.hdc();
    picture.fill(picture.bounds(), colors::white);
    displayList_.forEach([this](UIObject& item) {
        if (item.Visible())
            item.Draw(offscreen_);
    });
    stage_.hdc().copy({}, picture.pixels(), picture.bounds());
    stage_.Refresh();
    needcomp_ = false;
    std::exchange(deferredShows_, {}).forEach([](UIObject& item) { item.setVisible(true); });
}

void RecordingDisplay::RemoveAll(const UIObject* keep)
{
    displayList_.forEach([keep](UIObject& item) {
        if (&item != keep)
            item.Cleanup();
    });
    displayList_.removeIf([keep](const auto& item) { return item.get() != keep; });
}

void RecordingDisplay::DoCommand(std::string_view cmd, const std::string& commandString)
{
    if (cmd != host::proxyVerb)
        throw Error(ErrorCode::InvalidArgument, std::string(cmd));
    proxied.push_back(commandString);
    if (onProxy)
        onProxy(commandString);
}

void RecordingDisplay::removeinterest(std::string_view events, const Object& receiver)
{
    if (events == "ALL")
        unhooked.push_back(&receiver);
}

std::shared_ptr<Object> RecordingDisplay::NewObject(std::string_view progId)
{
    if (std::ranges::find(documentClasses, progId) == documentClasses.end())
        throw Error(ErrorCode::CannotCreateObject, std::string(progId));
    return std::make_shared<XmlDocument>();
}

std::string RecordingDisplay::resolveMediaPath(std::string_view partial) const
{
    if (partial.starts_with('/'))
        return std::string(partial);
    return titleFolder_ + '/' + std::string(partial == "$QTX" ? "lessonC.QTX" : partial);
}

std::string RecordingDisplay::GetConfigString(std::string_view section, std::string_view key,
                                              std::string_view fallback) const
{
    return lookUp(config, std::string(section) + '/' + std::string(key), fallback);
}

std::string RecordingDisplay::ReadCurrentUser(std::string_view key, std::string_view fallback,
                                              Sharing shared) const
{
    return lookUp(shared == Sharing::Shared ? sharedUserRecord : userRecord, key, fallback);
}

void RecordingDisplay::updateCurrentUser(std::string_view key, std::string_view value, Sharing shared)
{
    (shared == Sharing::Shared ? sharedUserRecord : userRecord)[std::string(key)] = value;
}

std::string RecordingDisplay::GlossaryDefinition(std::string_view term) const
{
    return lookUp(definitions, term, "");
}

} // namespace nelvox::test
