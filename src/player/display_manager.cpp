#include "player/display_manager.h"

#include "player/media_paths.h"

#include "nelvox/core/surfaces.h"
#include "nelvox/imaging/dib_section.h"
#include "nelvox/platform/forms/application.h"

#include <algorithm>

namespace nelvox::player {

DisplayManager::DisplayManager(const Title& title, MainWindow& window, Learner& learner)
    : title_(title), window_(window), learner_(learner)
{
    SetGlobal(globals::currentUser, learner.name());
    SetGlobal(globals::dataDir, learner.dataFolder());
    publishTitle();
}

void DisplayManager::publishTitle()
{
    SetGlobal(globals::chapterCount, title_.chapterCount);
    for (const Chapter& chapter : title_.chapters)
        SetGlobal(globals::chapterTitle(chapter.number), chapter.title);

    VariantCollection words;
    for (const Term& term : title_.glossary)
        words.Add(std::make_shared<GlossaryEntry>(term.name, term.definition), term.name);
    SetGlobal(globals::glossaryWordList, std::move(words));
}

Variant DisplayManager::GetGlobal(std::string_view name) const
{
    const auto found = globals_.find(lowerCase(name));
    return found == globals_.end() ? Empty : found->second;
}

void DisplayManager::SetGlobal(std::string_view name, Variant value)
{
    globals_[lowerCase(name)] = std::move(value);
}

void DisplayManager::Draw()
{
    compositionDue_ = false;
    compose();
    completeDeferredShows();
}

void DisplayManager::compose()
{
    // A screen that is already composed repaints the stage whatever surface it is handed, so the list stays
    // in order only if it is drawn on the stage itself. That shows nothing before its Refresh.
    PictureBox& stage = window_.stage();
    const std::string tag = std::exchange(stage.Tag, fullRedrawTag);
    stage.Cls();
    if (background_)
        background_->PaintPicture(stage.hdc());
    displayList_.drawVisible(stage);
    stage.Tag = tag;
    stage.Refresh();

    // Texts that are links repaint themselves by way of the offscreen box.
    window_.offscreen().hdc().copy({}, stage.hdc().pixels(), stage.hdc().bounds());
}

void DisplayManager::completeDeferredShows()
{
    // Showing an object composes the stage again, which must find the list empty.
    const WidgetList waiting = std::exchange(deferredShows_, {});
    waiting.forEach([](UIObject& object) { skipOnError([&] { object.setVisible(true); }); });
}

void DisplayManager::setNeedcomp(bool needed)
{
    if (std::exchange(compositionDue_, needed) || !needed)
        return;
    callLater([self = WeakRef(*this)] {
        if (self && self->compositionDue_)
            self->Draw();
    });
}

void DisplayManager::RemoveAll(const UIObject* keep)
{
    const auto goes = [keep](const auto& object) { return object.get() != keep; };
    WidgetList removed = displayList_;
    removed.removeIf(std::not_fn(goes));
    displayList_.removeIf(goes);
    removed.Cleanup();
    setBackground(nullptr);
}

void DisplayManager::setBackground(std::shared_ptr<cDIBSection> picture)
{
    background_ = std::move(picture);
    setNeedcomp(true);
}

void DisplayManager::DoCommand(std::string_view cmd, const std::string& commandString)
{
    if (!equalsIgnoringCase(cmd, host::proxyVerb))
        throw Error(ErrorCode::NoSuchMember, std::string(cmd));
    CommandArrived.raise(commandString);
}

void DisplayManager::AddToCommandStack(std::string_view cmd)
{
    if (std::ranges::find(commandStack_, cmd) == commandStack_.end())
        commandStack_.emplace(commandStack_.begin(), cmd);
}

Commands DisplayManager::takeCommandStack()
{
    return std::exchange(commandStack_, {});
}

void DisplayManager::setCursor(CursorRequest code, const Object& requester)
{
    // A link asks for the default cursor at every move outside it; that must not undo a button's hand.
    if (code == CursorRequest::Default) {
        if (cursorOwner_.get() != &requester)
            return;
        cursorOwner_.reset();
        showDefaultCursor(window_.stage());
        return;
    }
    cursorOwner_ = requester;
    showHandCursor(window_.stage());
}

std::shared_ptr<Object> DisplayManager::NewObject(std::string_view progId)
{
    if (!progId.ends_with(".DOMDocument"))
        throw Error(ErrorCode::CannotCreateObject, std::string(progId));
    return std::make_shared<XmlDocument>();
}

std::string DisplayManager::resolveMediaPath(std::string_view partial) const
{
    if (!equalsIgnoringCase(partial, "$QTX"))
        return resolveInTitle(title_.folder, partial);

    const Chapter* chapter = title_.findChapter(GetGlobal(globals::chapterId).toText());
    return resolveInTitle(title_.folder, chapter ? chapter->textFile : "");
}

std::string DisplayManager::GetConfigString(std::string_view section, std::string_view key,
                                            std::string_view fallback) const
{
    constexpr std::string_view sharedChapter = "SharedChapter.";
    if (section == "CONFIG" && key.starts_with(sharedChapter)) {
        if (const Chapter* chapter = title_.findChapter(key.substr(sharedChapter.size())))
            return Variant(chapter->shared).toText();
    }
    return std::string(fallback);
}

std::string DisplayManager::ReadCurrentUser(std::string_view key, std::string_view fallback,
                                            Sharing shared) const
{
    return learner_.pageFlags(key, shared).value_or(std::string(fallback));
}

void DisplayManager::updateCurrentUser(std::string_view key, std::string_view value, Sharing shared)
{
    learner_.storePageFlags(key, value, shared);
}

void DisplayManager::ReloadIndex()
{
    EngineServices& engine = libmgr();
    const auto onPath = [&](const Chapter& chapter, const Objective& objective) {
        return !engine.filtered() || engine.IsUnfilteredTopic(engine.topicLevel(chapter.id, objective.title));
    };

    StringArray entries;
    for (const Chapter& chapter : title_.chapters) {
        for (const Objective& objective : chapter.objectives) {
            // Next visits a topic that has no level, so the index lists it too.
            if (skipOnError([&] { return onPath(chapter, objective); }).value_or(true))
                entries.push_back(objective.title);
        }
    }
    SetGlobal(globals::indexEntryList, std::move(entries));
}

std::string DisplayManager::GlossaryDefinition(std::string_view term) const
{
    const Term* found = title_.findTerm(term);
    return found ? found->definition : "This word is not in the glossary.";
}

} // namespace nelvox::player
