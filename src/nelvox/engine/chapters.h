#pragma once

#include "nelvox/core/objective.h"

#include <algorithm>
#include <string>

namespace nelvox {

/// The global "ChapterCount", held to the chapters that have an id. Raises an error if it is no number.
[[nodiscard]] inline int chapterCount(const GlobalSource& source)
{
    return std::clamp<int>(source.GetGlobal(globals::chapterCount).toInt16(), 0, maxChapters);
}

/// The how-to chapter follows the counted ones, even where that takes its id past "1Z".
[[nodiscard]] inline std::string howToChapterId(int chapterCount)
{
    return {'1', static_cast<char>('A' + chapterCount)};
}

/// The command that has the host open a chapter.
[[nodiscard]] inline std::string gotoLessonCommand(std::string_view chapterId)
{
    return "[GotoLesson]" + std::string(chapterId);
}

} // namespace nelvox
