#pragma once

#include "nelvox/platform/graphics/geometry.h"
#include "nelvox/platform/system/xml.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox::player {

using Commands = std::vector<std::string>;

/// A command as a title writes it, "[Verb]arguments".
struct SplitCommand {
    std::string verb;
    std::string arguments;
};

/// A command that does not begin with a verb in brackets is all verb.
[[nodiscard]] SplitCommand splitCommand(const std::string& command);

/// An objective runs from its first page up to the next objective.
struct Objective {
    std::string title;
    int firstPage = 0;
};

struct Chapter {
    int number = 0;
    std::string id;
    std::string title;
    std::string textFile; ///< What "$QTX" stands for.
    bool shared = false;  ///< Progress in it also counts in the learner's other titles that share it.
    std::vector<Commands> pages;
    std::vector<Objective> objectives;

    [[nodiscard]] int pageCount() const { return static_cast<int>(pages.size()); }
};

/// A page of a title, counted from 1.
struct Place {
    const Chapter* chapter = nullptr;
    int page = 0;
};

struct Term {
    std::string name;
    std::string definition;
};

/// The root element of one of a title's XML files. Raises an error that gives the file and the line.
[[nodiscard]] XmlElement loadTitleXml(const std::string& file, const std::string& rootTag);

/// What a title's `title.xml` says.
struct Title {
    /// Raises an error whose text is one line for the author, with the file and line where there is one.
    [[nodiscard]] static Title load(const std::string& folder);

    /// Null if there is none. Ids match in any letter case.
    [[nodiscard]] const Chapter* findChapter(std::string_view id) const;
    [[nodiscard]] std::optional<Place> findObjective(std::string_view title) const;
    /// The glossary's entry for a hot word or a looked-up word, in any letter case and without the blanks
    /// around it; null if there is none.
    [[nodiscard]] const Term* findTerm(std::string_view word) const;

    std::string folder; ///< Absolute, and without links.
    Size stageSize;
    Commands start;
    Commands menu;
    std::vector<Chapter> chapters; ///< The how-to chapter, if there is one, comes last.
    int chapterCount = 0;          ///< Without the how-to chapter.
    std::vector<Term> glossary;
};

} // namespace nelvox::player
