#pragma once

#include "nelvox/core/globals.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox {

/// Chapter ids run out with the alphabet.
inline constexpr int maxChapters = 26;

/// "1A" for chapter 1; empty for a number that has no id.
[[nodiscard]] std::string chapterIdOf(int chapter);

enum class ObjectiveStatus { NotSeen = 0, PartlySeen = 1, Seen = 2 };

/// One row of a chapter's objectives: a run of pages, and which of them the learner has seen.
class cObjective : public Object {
public:
    int StartPage = 0;
    std::string ChapterID;
    /// Set for the two built-in rows and for a title that starts with "CH".
    bool IsChapterRow = false;
    std::int16_t ArrayIndex = 0;
    /// The row's place in its list, from 0. It is part of the key under which the flags are stored.
    int RowNumber = 0;
    std::int16_t Level = 0;

    /// A raw title such as "CH2working with files" makes a chapter row called "Working With Files".
    void setTitle(std::string_view rawTitle);
    [[nodiscard]] const std::string& Title() const { return title_; }

    /// "[GotoIndex]" and the raw title, unless another command was set.
    [[nodiscard]] std::string Command() const;
    void setCommand(std::string command) { command_ = std::move(command); }

    /// 0 until it is set. Setting it clears the flags; a page before `StartPage` is ignored.
    [[nodiscard]] int LastPage() const { return lastPage_; }
    void setLastPage(int page);
    [[nodiscard]] bool covers(int page) const { return page >= StartPage && page <= lastPage_; }

    /// One character for each page, "1" if it was seen. Characters beyond the row's pages are ignored.
    void SetPageFlags(std::string_view flags);
    [[nodiscard]] std::string GetPageFlags() const;
    /// Raises `OutOfRange` for a page outside the row.
    void SetPageFlag(int page);

    [[nodiscard]] ObjectiveStatus Status() const;

private:
    std::string title_;
    std::string rawTitle_;
    std::string command_;
    int lastPage_ = 0;
    std::vector<bool> seen_;
};

using Objectives = std::vector<std::shared_ptr<cObjective>>;

/// The rows of a chapter; nothing if it has no list.
[[nodiscard]] std::optional<Objectives> findObjectives(const GlobalSource& source,
                                                       std::string_view chapterId);
/// The same, but raises `ObjectRequired`.
[[nodiscard]] Objectives objectivesOf(const GlobalSource& source, std::string_view chapterId);

} // namespace nelvox
