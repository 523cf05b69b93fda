#include "player/title.h"

#include "nelvox/core/objective.h"
#include "nelvox/platform/system/files.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

namespace nelvox::player {

namespace {

constexpr int maxStageSide = 4096;
constexpr int maxPages = std::numeric_limits<std::int16_t>::max() - 1;
/// The engine gives a chapter's first two pages to its own "Begin Chapter" and "Introduction".
constexpr int firstObjectivePage = 3;

Error titleError(const std::string& file, int line, const std::string& problem)
{
    const std::string where = line > 0 ? file + ":" + std::to_string(line) : file;
    return {static_cast<int>(ErrorCode::InvalidArgument), where + ": " + problem};
}

Commands commandsIn(const XmlElement& element)
{
    Commands commands;
    std::istringstream text(element.text());
    for (std::string line; std::getline(text >> std::ws, line);)
        commands.push_back(line.substr(0, line.find_last_not_of(" \t\r") + 1));
    return commands;
}

/// A text that the author wrapped to suit the file, as one paragraph.
std::string paragraphIn(const XmlElement& element)
{
    std::string paragraph;
    std::istringstream text(element.text());
    for (std::string word; text >> word;)
        paragraph += (paragraph.empty() ? "" : " ") + word;
    return paragraph;
}

class TitleReader {
public:
    explicit TitleReader(std::string file) : file_(std::move(file)) {}

    void read(Title& title)
    {
        const XmlElement root = loadTitleXml(file_, "title");
        title.stageSize = {stageSide(root, "width"), stageSide(root, "height")};
        title.start = {"[ShowSplash]"};
        title.menu = {"[ShowMainMenu]"};
        for (const XmlElement& element : root.children())
            readChild(element, title);
    }

private:
    void readChild(const XmlElement& element, Title& title)
    {
        const std::string_view tag = element.tagName();
        if (tag == "start")
            title.start = commandsIn(element);
        else if (tag == "menu")
            title.menu = commandsIn(element);
        else if (tag == "chapter" || tag == "howto")
            addChapter(element, title);
        else if (tag == "glossary")
            addTerms(element, title);
        else
            require(false, element, "<" + std::string(tag) + "> is not an element of a title");
    }

    void addChapter(const XmlElement& element, Title& title)
    {
        require(title.chapterCount == std::ssize(title.chapters), element,
                "<howto> must be the last chapter");
        require(title.chapterCount < maxChapters, element, "there are too many chapters");
        const bool isHowTo = element.tagName() == "howto";

        Chapter chapter{.number = title.chapterCount + 1,
                        .id = chapterIdOf(title.chapterCount + 1),
                        .title = text(element, "title"),
                        .textFile = element.attribute("text").value_or(""),
                        .shared = element.boolean("shared").value_or(false)};
        for (const XmlElement& page : childrenOf(element, "page"))
            addPage(page, chapter, isHowTo ? 1 : firstObjectivePage);
        require(!chapter.objectives.empty(), element, "a chapter needs a page with an objective");

        title.chapters.push_back(std::move(chapter));
        title.chapterCount += isHowTo ? 0 : 1;
    }

    void addPage(const XmlElement& element, Chapter& chapter, int firstFreePage)
    {
        require(chapter.pageCount() < maxPages, element, "there are too many pages");
        chapter.pages.push_back(commandsIn(element));
        if (!element.has("objective"))
            return;

        const std::string objective = text(element, "objective");
        require(chapter.pageCount() >= firstFreePage, element,
                "the first two pages of a chapter cannot begin an objective");
        require(objectives_.insert(objective).second, element,
                "another objective is already called \"" + objective + "\"");
        chapter.objectives.push_back({objective, chapter.pageCount()});
    }

    void addTerms(const XmlElement& glossary, Title& title)
    {
        for (const XmlElement& term : childrenOf(glossary, "term")) {
            const std::string name = text(term, "name");
            require(terms_.insert(lowerCase(name)).second, term, "\"" + name + "\" is already defined");
            title.glossary.push_back({name, paragraphIn(term)});
        }
    }

    [[nodiscard]] std::vector<XmlElement> childrenOf(const XmlElement& parent, const std::string& tag) const
    {
        std::vector<XmlElement> children = parent.children();
        for (const XmlElement& child : children)
            require(child.tagName() == tag, child, "only <" + tag + "> can stand here");
        return children;
    }

    [[nodiscard]] std::string text(const XmlElement& element, const std::string& name) const
    {
        std::string value = element.attribute(name).value_or("");
        require(!value.empty(), element, "\"" + name + "\" is missing or empty");
        return value;
    }

    [[nodiscard]] int stageSide(const XmlElement& root, const std::string& name) const
    {
        const int pixels = root.integer(name).value_or(0);
        require(pixels >= 1 && pixels <= maxStageSide, root,
                "\"" + name + "\" must be a number of pixels from 1 to " + std::to_string(maxStageSide));
        return pixels;
    }

    void require(bool holds, const XmlElement& element, const std::string& problem) const
    {
        if (!holds)
            throw titleError(file_, element.line(), problem);
    }

    std::string file_;
    std::set<std::string> objectives_;
    std::set<std::string> terms_;
};

} // namespace

SplitCommand splitCommand(const std::string& command)
{
    const std::size_t close = command.find(']');
    if (!command.starts_with('[') || close == std::string::npos)
        return {command, ""};
    return {command.substr(1, close - 1), command.substr(close + 1)};
}

XmlElement loadTitleXml(const std::string& file, const std::string& rootTag)
{
    XmlDocument document;
    document.load(file);
    if (const auto& error = document.parseError())
        throw titleError(file, error->line, error->reason);

    XmlElement root = document.documentElement();
    if (root.tagName() != rootTag)
        throw titleError(file, root.line(), "the root element must be <" + rootTag + ">");
    return root;
}

Title Title::load(const std::string& folder)
{
    if (!folderExists(folder))
        throw titleError(folder, 0, "there is no such folder");

    Title title{.folder = std::filesystem::canonical(nativePath(folder))};
    const std::string file = nativePath(title.folder + "/title.xml");
    if (!fileExists(file))
        throw titleError(folder, 0, "this is not a title: it has no title.xml");

    TitleReader(file).read(title);
    return title;
}

const Chapter* Title::findChapter(std::string_view id) const
{
    const auto found = std::ranges::find(chapters, upperCase(id), &Chapter::id);
    return found == chapters.end() ? nullptr : &*found;
}

const Term* Title::findTerm(std::string_view word) const
{
    const std::string_view name = trimBlanks(word);
    const auto found =
        std::ranges::find_if(glossary, [&](const Term& term) { return equalsIgnoringCase(term.name, name); });
    return found == glossary.end() ? nullptr : &*found;
}

std::optional<Place> Title::findObjective(std::string_view title) const
{
    for (const Chapter& chapter : chapters) {
        const auto found = std::ranges::find(chapter.objectives, title, &Objective::title);
        if (found != chapter.objectives.end())
            return Place{&chapter, found->firstPage};
    }
    return std::nullopt;
}

} // namespace nelvox::player
