#pragma once

#include "nelvox/platform/automation/variant.h"

#include <string>
#include <string_view>
#include <utility>

namespace nelvox {

/// Whatever can be asked for a named global.
class GlobalSource {
public:
    virtual ~GlobalSource() = default;

    /// Empty for a global that was never set.
    [[nodiscard]] virtual Variant GetGlobal(std::string_view name) const = 0;
};

/// An item of the collection in `globals::glossaryWordList`, which is keyed by term.
struct GlossaryEntry : Object {
    GlossaryEntry(std::string term, std::string definition)
        : term(std::move(term)), definition(std::move(definition))
    {}

    std::string term;
    std::string definition;
};

/// The globals through which the host and the engine talk. The quiz keeps its own to itself.
namespace globals {

inline constexpr std::string_view appName = "AppName";
inline constexpr std::string_view audioMute = "gbAudioMute";
inline constexpr std::string_view authorMode = "AuthorMode";
inline constexpr std::string_view bookmarkTitle = "Bookmark.title";
inline constexpr std::string_view chapterCount = "ChapterCount";
inline constexpr std::string_view chapterId = "Chapter.id";
inline constexpr std::string_view currentChapterTitle = "Chapter.title";
inline constexpr std::string_view chapterTime = "Chapter.time";
inline constexpr std::string_view currentPage = "CurrentPage";
inline constexpr std::string_view currentUser = "curUser";
inline constexpr std::string_view dataDir = "DataDir";
inline constexpr std::string_view dialogTitle = "dialogtitle";
inline constexpr std::string_view filterLevel = "FilterLevel";
inline constexpr std::string_view fullAppName = "FullAppName";
inline constexpr std::string_view glossaryWordList = "GlossaryWordList";
inline constexpr std::string_view hotWordDefinition = "HWDefinition";
inline constexpr std::string_view hotWordTerm = "HWTerm";
inline constexpr std::string_view ignoreAudioVideo = "IgnoreAV";
inline constexpr std::string_view indexEntryList = "IndexEntryList";
inline constexpr std::string_view lessonRoot = "LessonRoot";
inline constexpr std::string_view seriesName = "SeriesName";
inline constexpr std::string_view shortName = "ShortName";
inline constexpr std::string_view specialChapter = "SpecialChapter";
inline constexpr std::string_view teachBoxVisible = "TeachboxVisible";
inline constexpr std::string_view textToggled = "TBTextToggled";
inline constexpr std::string_view topicMode = "gTopicMode";
inline constexpr std::string_view topicModeStartPage = "TopicModeStartPage";
inline constexpr std::string_view topicTitle = "Topic.title";

[[nodiscard]] inline std::string chapterTitle(int chapter)
{
    return "CH" + std::to_string(chapter) + "Title";
}

/// Holds the chapter's collection of `cObjective`.
[[nodiscard]] inline std::string objectiveList(std::string_view chapter)
{
    return std::string(chapter) + "OBJs";
}

} // namespace globals

} // namespace nelvox
