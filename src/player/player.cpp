#include "player/player.h"

#include "player/picture_check.h"
#include "player/stage_pictures.h"
#include "player/title_check.h"

#include "nelvox/core/objective.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/forms/message_box.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/settings.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <utility>

namespace nelvox::player {

namespace {

using Notice = Prompts::Notice;

constexpr std::string_view layoutFile = R"(0a\ui\ui.layout)";

/// Pages that lead to each other in a circle end here.
constexpr int maxCommandDepth = 32;

/// The first page of the objective that `page` belongs to.
int objectiveStart(const Objectives& rows, int page)
{
    int start = rows.front()->StartPage;
    for (const auto& row : rows) {
        if (row->StartPage <= page)
            start = row->StartPage;
    }
    return start;
}

/// One line for each of the first few items, and a count of the others.
template <typename Item, typename Describe>
std::string listed(const std::vector<Item>& items, Describe describe)
{
    constexpr std::size_t maxListed = 5;
    std::string text;
    for (std::size_t index = 0; index < std::min(items.size(), maxListed); ++index)
        text += "\n" + describe(items[index]);
    if (items.size() > maxListed)
        text += "\nand " + std::to_string(items.size() - maxListed) + " more";
    return text;
}

void hideTopDialog()
{
    const auto forms = componentForms();
    const auto top =
        std::find_if(forms.rbegin(), forms.rend(), [](const auto& form) { return form->Visible(); });
    if (top != forms.rend())
        (*top)->Hide();
}

} // namespace

Player::Player(Title title, const PlayerOptions& options)
    : title_(std::move(title)),
      // The engine changes the current folder.
      learner_(options.user, std::filesystem::absolute(options.dataFolder)), window_(title_.stageSize),
      display_(title_, window_, learner_), events_(window_, display_),
      engine_(std::make_shared<OrvaneInterface>()), prompts_(*engine_),
      flow_(title_, *engine_, display_, window_, [this](const auto& command) { run(command); })
{
    subscriptions_.add(display_.CommandArrived, *this, &Player::run);
    subscriptions_.add(display_.ErrorReported, *this, &Player::report);
    subscriptions_.add(display_.BookmarkRequested, *this, &Player::addBookmark);
    subscriptions_.add(learner_.SaveFailed, *this, &Player::onSaveFailed);
    subscriptions_.add(learner_.changes()->FileSetAside, *this, &Player::onFileSetAside);
    subscriptions_.add(learner_.TookOver, *this, &Player::onTookOver);
    for (const auto& [name, value] : options.globals)
        display_.SetGlobal(name, value);

    startEngine();
    subscriptions_.add(window_.form().QueryUnload, *this, &Player::onQueryUnload);
}

Player::~Player()
{
    prompts_.close();
    window_.stage().Tag = host::exitInProgress;
    skipOnError([this] { engine_->UpdateAllPageFlags(); });
    learner_.close();
    flow_.leave();
    subscriptions_.clear();
    gTeachbox->Cleanup();
    // The title bar stores the window's position now, for which it needs the engine.
    window_.form().unload();
    engine_->Cleanup();
}

void Player::startEngine()
{
    setComponentFolder(title_.folder);
    setSettingsFolder(learner_.settingsFolder(), learner_.changes());
    engine_->keepUnsavedChangesIn(learner_.changes());

    // The engine would tell of a broken layout in a message box, and go on with nothing to show.
    static_cast<void>(loadTitleXml(display_.resolveMediaPath(layoutFile), "interface"));

    std::make_shared<StagePictures>(display_)->RegisterCommands(registry_);
    engine_->RegisterCommands(registry_, window_.stage(), display_, events_, window_.offscreen());
    nameTitle();
    learner_.open(display_.GetGlobal(globals::lessonRoot).toText(), engine_->settingsName());

    if (!skipOnError([this] { engine_->LoadFilter(); }))
        report("The learning path could not be restored.");
    declareObjectives();
    display_.ReloadIndex();
    makeTeachBox();
}

void Player::makeTeachBox()
{
    const auto box = engine_->CreateObject<TBoxV2>("teachbox");
    events_.addinterest(*box);
    if (!box->zlist().empty() || !engine_->layoutSection("teachbox"))
        return;

    // The box keeps quiet about a section that it could not read. Asked again, it says what is wrong, which
    // the start tells with the title's other faults.
    try {
        box->initialize();
    } catch (const Error& error) {
        teachBoxFault_ = TitleFault{shownPath(std::string(layoutFile)), error.description()};
    }
}

void Player::nameTitle()
{
    const auto setIfUnset = [this](std::string_view name, const Variant& value) {
        if (display_.GetGlobal(name).isEmpty())
            display_.SetGlobal(name, value);
    };
    const std::string folderName = std::filesystem::path(title_.folder).filename();
    setIfUnset(globals::lessonRoot, folderName);
    setIfUnset(globals::appName, folderName);
    setIfUnset(globals::fullAppName, display_.GetGlobal(globals::appName));
    setIfUnset(globals::audioMute, false);
}

void Player::declareObjectives()
{
    for (const Chapter& chapter : title_.chapters) {
        for (const Objective& objective : chapter.objectives)
            engine_->AddObjective(chapter.id, objective.title, static_cast<std::int16_t>(objective.firstPage),
                                  static_cast<std::int16_t>(chapter.number));
    }
    engine_->InitObjectives();
}

void Player::start()
{
    window_.show(*engine_);
    prompts_.open();
    flow_.showStart();
    tellTheAuthor();
}

void Player::tellTheAuthor()
{
    const auto pictures = damagedPictures(engine_->GetLayoutMeta("/interface"), title_.folder);
    auto faults = titleFaults(title_, topicTitlesOf(*engine_));
    if (teachBoxFault_)
        faults.insert(faults.begin(), *teachBoxFault_);
    if (pictures.empty() && faults.empty())
        return;

    for (const std::vector<TitleFault>* list : {&pictures, &std::as_const(faults)}) {
        for (const auto& [file, problem] : *list)
            std::cerr << file << ": " << problem << '\n';
    }

    std::string text;
    if (!pictures.empty())
        text = "Parts of this course will not show, because pictures are missing, damaged or too large:" +
               listed(pictures, [](const TitleFault& picture) { return picture.file; });
    if (!faults.empty())
        text += std::string(text.empty() ? "" : "\n\n") + "Parts of this course will go wrong:" +
                listed(faults, [](const TitleFault& fault) { return fault.file + ": " + fault.problem; });
    if (!pictures.empty())
        text += "\n\nIf a window has no buttons, press Esc to close it.";
    // The title's own message box may be made of a damaged picture.
    MsgBox({text, MessageIcon::Critical, window_.form().Caption()});
}

void Player::run(const std::string& command)
{
    if (commandDepth_ == maxCommandDepth) {
        report(command + ": the title's commands lead in a circle");
        return;
    }

    const auto [verb, arguments] = splitCommand(command);
    ++commandDepth_;
    try {
        dispatch(verb, arguments);
    } catch (const Error& error) {
        report("[" + verb + "]" + arguments + ": " + error.description());
    }
    --commandDepth_;
}

void Player::dispatch(const std::string& verb, const std::string& arguments)
{
    using Action = void (*)(Player&, const std::string&);
    static constexpr std::pair<std::string_view, Action> verbs[] = {
        {"GotoLesson", [](Player& player, const auto& text) { player.gotoLesson(SplitToCollection(text)); }},
        {"GotoIndex", [](Player& player, const auto& text) { player.gotoIndex(text); }},
        {"Next", [](Player& player, const auto&) { player.next(); }},
        {"Back", [](Player& player, const auto&) { player.flow_.back(); }},
        {"MainMenu", [](Player& player, const auto&) { player.flow_.showMenu(); }},
        {"ShowLayout", [](Player& player, const auto& text) { player.showLayout(text); }},
        {"ToggleAudio", [](Player& player, const auto&) { player.toggleAudio(); }},
        {"Message", [](Player& player, const auto& text) { player.prompts_.message(text); }},
        {"NamedMessage", [](Player& player, const auto& text) { player.prompts_.namedMessage(text); }},
        {"Ask", [](Player& player, const auto& text) { player.ask(SplitToCollection(text)); }},
        {"Close", [](Player&, const auto&) { hideTopDialog(); }},
        {"Minimize", [](Player& player, const auto&) { player.window_.minimize(); }},
        {"Exit", [](Player& player, const auto&) { player.confirmExit(); }},
    };

    // A hot key that its author left without a command claims the key and does nothing.
    if (verb.empty())
        return;
    if (const auto* registered = registry_.find(verb)) {
        // The handler may leave the registry, which is its owner.
        const std::shared_ptr<CommandHandler> handler = *registered;
        handler->DoCommand(verb, arguments);
        return;
    }
    for (const auto& [name, action] : verbs) {
        if (equalsIgnoringCase(verb, name))
            return action(*this, arguments);
    }
    throw Error(ErrorCode::NoSuchMember, "nothing handles this command here");
}

void Player::gotoLesson(const Parameters& params)
{
    const Chapter* chapter = title_.findChapter(params.Item(1).toText());
    if (!chapter)
        throw Error(ErrorCode::InvalidArgument, "the title has no such chapter");
    flow_.jumpTo({chapter, params.Count() >= 2 ? params.Item(2).toInteger() : 1});
}

void Player::gotoIndex(const std::string& objective)
{
    const auto place = title_.findObjective(objective);
    if (!place)
        throw Error(ErrorCode::InvalidArgument, "the title has no such objective");
    flow_.jumpTo(*place);
}

void Player::next()
{
    if (!events_.declineKeyForDisabledNext())
        flow_.next();
}

void Player::showLayout(const std::string& section)
{
    display_.setNeedcomp(true);
    engine_->ShowLayout(section);
}

void Player::toggleAudio()
{
    display_.SetGlobal(globals::audioMute, !display_.GetGlobal(globals::audioMute).isTrue());
    gTeachbox->ResetTeachbox();
}

void Player::ask(const Parameters& params)
{
    const std::string global = params.Item(2).toText();
    const auto answer = prompts_.ask(params.Item(1).toText());
    if (!answer)
        return;
    display_.SetGlobal(global, *answer);
    if (params.Count() >= 3)
        run(params.Item(3).toText());
}

void Player::confirmExit()
{
    // The quiz clears the stage before it asks to exit. It is put back first, as the learner may stay.
    if (!finished_ && display_.zorderlist().empty() && !window_.box(host::teachBox).Visible())
        flow_.showAgain();
    if (finished_ || prompts_.confirm("Do you want to leave the course?"))
        finish();
}

void Player::finish()
{
    window_.stage().Tag = host::exitInProgress;
    prompts_.close();
    for (const auto& form : componentForms())
        skipOnError([&] { form->unload(); });
    if (!std::exchange(finished_, true))
        Finished.raise();
}

void Player::onQueryUnload(UnloadRequest& request)
{
    // The window has to outlive the event in hand; it is unloaded with the player.
    request.Cancel = true;
    finish();
}

void Player::addBookmark()
{
    const auto& place = flow_.lastPlace();
    if (!place) {
        prompts_.notify(Notice::Information, "Open a page of the course first, and then bookmark it.");
        return;
    }

    const int objectivePage = objectiveStart(objectivesOf(display_, place->chapter->id), place->page);
    Learner::StoreResult result{};
    try {
        result = learner_.addBookmark({place->chapter->number, place->page, objectivePage});
    } catch (const Error& error) {
        report("The bookmark cannot be saved. It is kept until you leave the course. " + error.description());
        return;
    }
    switch (result) {
    case Learner::StoreResult::AlreadyThere:
        prompts_.notify(Notice::Information, "You already have a bookmark for this topic.");
        break;
    case Learner::StoreResult::NoRoom:
        prompts_.notify(Notice::Warning,
                        "All ten bookmarks are in use. Delete one, and then add this one again.");
        break;
    case Learner::StoreResult::Stored: break;
    }
}

void Player::report(const std::string& problem)
{
    std::cerr << problem << '\n';
    prompts_.notify(Notice::Failure, problem);
}

void Player::onSaveFailed(const Error& error)
{
    if (std::exchange(saveFailureTold_, true))
        return;
    if (error.description().find(inUseElsewhere) != std::string::npos)
        report("Your files are in use elsewhere, perhaps by the course in another window, so your progress "
               "and bookmarks cannot be saved for now. They are kept, and saved when the files are free. " +
               error.description());
    else
        report("Your progress and bookmarks cannot be saved. " + error.description());
}

void Player::onTookOver(const std::string& what)
{
    std::cerr << what << '\n';
}

void Player::onFileSetAside(const std::string& file)
{
    std::cerr << file << ": set aside, as it is too large to be one of the player's\n";
    prompts_.notify(
        Notice::Warning,
        "A file that keeps your progress or bookmarks had grown far larger than the player ever makes "
        "one, so it has been kept aside as " +
            file + ", and a new one begun.");
}

} // namespace nelvox::player
