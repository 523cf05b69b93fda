#include "nelvox/core/objective.h"

#include <algorithm>

namespace nelvox {

namespace {

constexpr std::string_view chapterPrefix = "CH";

} // namespace

std::string chapterIdOf(int chapter)
{
    if (chapter < 1 || chapter > maxChapters)
        return {};
    return {'1', static_cast<char>('A' + chapter - 1)};
}

void cObjective::setTitle(std::string_view rawTitle)
{
    rawTitle_ = rawTitle;
    if (!rawTitle_.starts_with(chapterPrefix)) {
        title_ = rawTitle_;
        return;
    }
    IsChapterRow = true;
    const std::size_t name = rawTitle_.find_first_not_of("0123456789", chapterPrefix.size());
    title_ = name == std::string::npos ? "" : properCase(rawTitle_.substr(name));
}

std::string cObjective::Command() const
{
    return command_.empty() ? "[GotoIndex]" + rawTitle_ : command_;
}

void cObjective::setLastPage(int page)
{
    if (page < StartPage)
        return;
    lastPage_ = page;
    seen_.assign(std::int64_t{page} - StartPage + 1, false);
}

void cObjective::SetPageFlags(std::string_view flags)
{
    for (std::size_t page = 0; page < seen_.size() && !flags.empty(); ++page)
        seen_[page] = takeCharacter(flags) == '1';
}

std::string cObjective::GetPageFlags() const
{
    std::string flags;
    for (const bool seen : seen_)
        flags += seen ? '1' : '0';
    return lastPage_ == 0 ? "" : flags;
}

void cObjective::SetPageFlag(int page)
{
    const std::int64_t offset = std::int64_t{page} - StartPage;
    if (offset < 0 || offset >= std::ssize(seen_))
        throw Error(ErrorCode::OutOfRange, "page " + std::to_string(page));
    seen_[offset] = true;
}

ObjectiveStatus cObjective::Status() const
{
    const auto seen = std::count(seen_.begin(), seen_.end(), true);
    if (seen == 0)
        return ObjectiveStatus::NotSeen;
    return seen == std::ssize(seen_) ? ObjectiveStatus::Seen : ObjectiveStatus::PartlySeen;
}

std::optional<Objectives> findObjectives(const GlobalSource& source, std::string_view chapterId)
{
    const auto list = source.GetGlobal(globals::objectiveList(chapterId)).collection();
    if (!list)
        return std::nullopt;

    Objectives rows;
    for (const Variant& item : *list) {
        if (auto row = item.object<cObjective>())
            rows.push_back(std::move(row));
    }
    return rows;
}

Objectives objectivesOf(const GlobalSource& source, std::string_view chapterId)
{
    if (auto rows = findObjectives(source, chapterId))
        return std::move(*rows);
    throw Error(ErrorCode::ObjectRequired, "chapter \"" + std::string(chapterId) + "\" has no objectives");
}

} // namespace nelvox
