#include "nelvox/screens/bookmarks.h"

#include "nelvox/core/objective.h"
#include "nelvox/screens/run_time_control.h"

#include <algorithm>

namespace nelvox {
namespace {

std::string keyOf(int slot)
{
    return "Bookmark" + std::to_string(slot);
}

struct Destination {
    std::string label;
    /// Null for a bookmark that is stale or malformed.
    std::shared_ptr<cObjective> objective;
};

Destination destinationOf(const std::string& value, const GlobalSource& source)
{
    auto fields = split(value, ",");
    fields.resize(3);
    const auto chapter = parseInteger(fields[0]);
    const auto page = parseInteger(fields[2]);
    if (!chapter || !page)
        return {value};

    const std::string title(trimLeadingBlanks(source.GetGlobal(globals::chapterTitle(*chapter)).toText()));
    const Objectives rows = findObjectives(source, chapterIdOf(*chapter)).value_or(Objectives{});
    const auto row = std::ranges::find(rows, *page, &cObjective::StartPage);
    if (row != rows.end())
        return {title + ", " + (*row)->Title(), *row};
    return {(title.empty() ? "Chapter " + std::to_string(*chapter) : title) + ", page " +
            std::to_string(*page)};
}

} // namespace

void UIBookmarks::ShowBookmarks(EngineServices& libRef)
{
    libRef_ = libRef;
    const std::string choice = usedSlots().empty()
                                   ? "save"
                                   : lowerCase(dialog(questionDialog_, "frmzqbookmarkquestion")->ShowModal());

    if (choice == "goto")
        ShowBookmarkList();
    else if (choice == "save" && PromptSaveBookmark() == "ok")
        libRef_->DisplayManager()->addBMark(libRef_->GetGlobal(globals::bookmarkTitle).toText());
}

void UIBookmarks::Cleanup()
{
    for (auto* kept : {&questionDialog_, &saveDialog_, &listDialog_}) {
        if (const auto dialog = std::exchange(*kept, nullptr))
            dialog->Cleanup();
    }
    libRef_.reset();
}

std::string UIBookmarks::section() const
{
    return libRef_->GetGlobal(globals::lessonRoot).toText() +
           libRef_->GetGlobal(globals::currentUser).toText();
}

std::string UIBookmarks::readSlot(int slot) const
{
    return libRef_->ReadUserProfile(section(), keyOf(slot), emptySlot);
}

std::vector<int> UIBookmarks::usedSlots() const
{
    std::vector<int> slots;
    for (int slot = 1; slot <= slotCount; ++slot) {
        if (readSlot(slot) != emptySlot)
            slots.push_back(slot);
    }
    return slots;
}

std::shared_ptr<UIDialog> UIBookmarks::dialog(std::shared_ptr<UIDialog>& kept, std::string tag) const
{
    if (!kept) {
        kept = std::make_shared<UIDialog>();
        kept->setLibmgr(libRef_);
        kept->SetupDialog(tag);
    }
    return kept;
}

std::string UIBookmarks::PromptSaveBookmark()
{
    const auto prompt = dialog(saveDialog_, "frmzqbookmarksave");
    libRef_->DisplayManager()->SetGlobal(globals::bookmarkTitle, libRef_->GetGlobal(globals::topicTitle));
    return lowerCase(prompt->ShowModal());
}

std::string UIBookmarks::ShowBookmarkList()
{
    const auto listDialog = dialog(listDialog_, "frmzqbookmarks");
    auto* control =
        dynamic_cast<ListBox*>(listDialog->zlist().itemAs<ControlItem>("lstBookmarks")->control.get());
    if (!control)
        throw Error(ErrorCode::TypeMismatch, "lstBookmarks");

    // The list goes when its form is unloaded, as it is when the host exits.
    for (const WeakRef list = *control; list;) {
        fill(*listDialog, *list);
        std::string choice = lowerCase(listDialog->ShowModal());
        if (!list || (choice != "ok" && choice != "delete"))
            return choice;
        if (list->ListIndex() == ListBox::noSelection)
            continue;

        const int slot = list->ItemData(list->ListIndex());
        if (choice == "ok") {
            follow(slot);
            return choice;
        }
        if (!confirmDeletion(list->Text()))
            continue;
        erase(slot);
        if (usedSlots().empty())
            return "resume";
    }
    return {};
}

void UIBookmarks::fill(UIDialog& listDialog, ListBox& list) const
{
    list.Clear();
    for (const int slot : usedSlots()) {
        list.AddItem(destinationOf(readSlot(slot), *libRef_).label);
        list.setItemData(list.ListCount() - 1, slot);
    }

    // Selecting a row enables them again.
    listDialog.zlist().Item("OK")->setEnabled(false);
    listDialog.zlist().Item("Delete")->setEnabled(false);
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

bool UIBookmarks::confirmDeletion(std::string_view row) const
{
    UIDialog box;
    box.setLibmgr(libRef_);
    std::string question =
        "Are you sure you want to delete the following Bookmark:\r\n" + std::string(trimBlanks(row)) + "?";
    return box.ShowMsgBox(question, {.msgButtons = messageFlags::yesNo + messageFlags::question,
                                     .sTitle = "Delete Bookmark"}) == "YES";
}

void UIBookmarks::erase(int slot) const
{
    try {
        libRef_->WriteUserProfile(section(), keyOf(slot), emptySlot, false);
    } catch (const Error& error) {
        // The profile keeps the deletion for as long as the engine runs.
        libRef_->DisplayManager()->reporterror(
            "The bookmark is deleted until you leave the course, but that cannot be saved. " +
            error.description());
    }
}

void UIBookmarks::follow(int slot) const
{
    if (const auto objective = destinationOf(readSlot(slot), *libRef_).objective)
        libRef_->ExecuteCommand(objective->Command(), Nothing);
}

} // namespace nelvox
