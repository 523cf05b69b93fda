#include "nelvox/engine/objective_book.h"

#include "nelvox/engine/chapters.h"

#include <algorithm>

namespace nelvox {

namespace {

constexpr std::string_view openingTitle = "Begin Chapter";
constexpr int builtInRowCount = 2;

/// The opening row is no part of the learner's progress.
bool isTracked(const cObjective& row)
{
    return row.RowNumber != 0;
}

std::string recordKey(const cObjective& row)
{
    return "Obj" + row.ChapterID + "." + std::to_string(row.RowNumber);
}

cObjective& appendRow(VariantCollection& list, std::string_view chapterId, std::string_view title,
                      int startPage)
{
    const auto row = std::make_shared<cObjective>();
    row->ChapterID = chapterId;
    row->setTitle(title);
    row->StartPage = startPage;
    row->RowNumber = list.Count();
    list.Add(row);
    return *row;
}

std::shared_ptr<VariantCollection> newList(std::string_view chapterId, std::int16_t arrayIndex)
{
    auto list = std::make_shared<VariantCollection>();

    cObjective& opening = appendRow(*list, chapterId, openingTitle, 1);
    opening.IsChapterRow = true;
    opening.setCommand(gotoLessonCommand(chapterId));
    opening.ArrayIndex = arrayIndex;

    cObjective& introduction = appendRow(*list, chapterId, "Introduction", 2);
    introduction.IsChapterRow = true;
    introduction.setCommand(gotoLessonCommand(chapterId) + "," + std::to_string(introduction.StartPage));
    return list;
}

} // namespace

void ObjectiveBook::declare(std::string_view chapterId, const Declaration& objective)
{
    auto list = listOf(chapterId);
    if (!list) {
        list = newList(chapterId, objective.arrayIndex);
        display_.SetGlobal(globals::objectiveList(chapterId), list);
    }
    appendRow(*list, chapterId, objective.title, objective.startPage).Level = objective.level;
}

void ObjectiveBook::initialize()
{
    const int count = chapterCount(display_);
    for (int chapter = 1; chapter <= count; ++chapter) {
        // A list that the host fails to give is passed over; a chapter that has none ends the walk.
        const auto rows = skipOnError([&] { return findObjectives(display_, chapterIdOf(chapter)); });
        if (!rows)
            continue;
        if (!*rows)
            return;
        initializeRows(**rows);
    }

    const std::string howTo = howToChapterId(count);
    skipOnError([&] { dropBuiltInRows(howTo); });
    skipOnError([&] { initializeRows(findObjectives(display_, howTo).value_or(Objectives{})); });
}

void ObjectiveBook::touchPage(std::string_view chapterId, int page)
{
    for (const auto& row : rowsCovering(chapterId, page)) {
        skipOnError([&] { display_.SetGlobal(globals::topicTitle, row->Title()); });
        skipOnError([&] { row->SetPageFlag(page); });
        skipOnError([&] { store(*row); });
    }
}

std::string ObjectiveBook::topicTitle(std::string_view chapterId, int page)
{
    const Objectives rows = rowsCovering(chapterId, page);
    return rows.empty() ? "" : rows.back()->Title();
}

void ObjectiveBook::storeAll()
{
    const int count = chapterCount(display_);
    for (int chapter = 1; chapter <= count; ++chapter) {
        for (const auto& row : objectivesOf(display_, chapterIdOf(chapter)))
            store(*row);
    }
}

std::shared_ptr<VariantCollection> ObjectiveBook::listOf(std::string_view chapterId) const
{
    return display_.GetGlobal(globals::objectiveList(chapterId)).collection();
}

void ObjectiveBook::dropBuiltInRows(std::string_view chapterId)
{
    const auto list = listOf(chapterId);
    if (!list || list->Count() < builtInRowCount)
        return;
    if (const auto first = list->Item(1).object<cObjective>(); !first || first->Title() != openingTitle)
        return;
    for (int row = 0; row < builtInRowCount; ++row)
        list->Remove(1);
}

void ObjectiveBook::initializeRows(const Objectives& rows)
{
    if (rows.empty())
        return;

    rows.front()->setLastPage(rows.front()->StartPage);
    for (std::size_t next = 1; next < rows.size(); ++next) {
        if (cObjective& row = *rows[next - 1]; row.LastPage() == 0)
            endRowAt(row, rows[next]->StartPage - 1);
    }
    endRowAt(*rows.back(), rows.back()->StartPage);
}

void ObjectiveBook::endRowAt(cObjective& row, int lastPage)
{
    row.setLastPage(lastPage);
    skipOnError([&] { row.SetPageFlags(display_.ReadCurrentUser(recordKey(row), "", sharingOf(row))); });
}

Objectives ObjectiveBook::rowsCovering(std::string_view chapterId, int page)
{
    const auto currentRows = [&] { return findObjectives(display_, chapterId).value_or(Objectives{}); };

    Objectives rows = currentRows();
    if (rows.empty() || rows.front()->LastPage() == 0) {
        skipOnError([this] { initialize(); });
        rows = currentRows();
    }
    std::erase_if(rows, [page](const auto& row) { return !row->covers(page); });
    return rows;
}

void ObjectiveBook::store(const cObjective& row)
{
    // A row without flags has not read its stored ones yet, and must not overwrite them.
    if (const std::string flags = row.GetPageFlags(); isTracked(row) && !flags.empty())
        display_.updateCurrentUser(recordKey(row), flags, sharingOf(row));
}

Sharing ObjectiveBook::sharingOf(const cObjective& row) const
{
    const Variant shared = display_.GetConfigString("CONFIG", "SharedChapter." + row.ChapterID, "False");
    // A value that is no truth value, such as "yes", must not cost the chapter its progress.
    const bool isShared = skipOnError([&] { return shared.toBoolean(); }).value_or(false);
    return isShared ? Sharing::Shared : Sharing::ThisTitle;
}

bool isChapterComplete(const GlobalSource& source, std::string_view chapterId)
{
    const auto rows = findObjectives(source, chapterId);
    return rows && std::ranges::all_of(*rows, [](const auto& row) {
               return !isTracked(*row) || row->Status() == ObjectiveStatus::Seen;
           });
}

} // namespace nelvox
