#include "player/title_check.h"

#include "player/media_paths.h"
#include "player/picture_check.h"

#include "nelvox/core/text_helpers.h"
#include "nelvox/engine/configuration.h"
#include "nelvox/engine/orvane_interface.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/screens/quiz.h"
#include "nelvox/screens/quiz_file.h"
#include "nelvox/teachbox/lesson_text.h"
#include "nelvox/teachbox/page_markup.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

namespace nelvox::player {

namespace {

constexpr std::string_view titleFile = "title.xml";
constexpr std::string_view layoutFile = R"(0a\ui\ui.layout)";

/// A command that shows lesson texts, and which of its parameters may name one by its key.
struct TextVerb {
    std::string_view name;
    int firstKey;
    int lastKey;
};

constexpr TextVerb textVerbs[] = {{"SetTeachbox", 5, 6}, {"SetPopupText", 5, 5}, {"SummaryPoint", 1, 1}};

/// The commands of a page that take a picture's path as one of a list of parameters.
constexpr std::pair<std::string_view, int> pictureVerbs[] = {{"SetImage", 2}, {"AddMedia", 2}};

/// The parameters of each command of the page that has this verb. A list that cannot be read is passed over:
/// its command fails before it reads any file, and says so.
std::vector<VariantCollection> uses(const Commands& page, std::string_view verb)
{
    std::vector<VariantCollection> found;
    for (const std::string& command : page) {
        const SplitCommand line = splitCommand(command);
        if (!equalsIgnoringCase(line.verb, verb))
            continue;
        if (auto params = skipOnError([&] { return SplitToCollection(line.arguments); }))
            found.push_back(std::move(*params));
    }
    return found;
}

/// The texts of teach box pages, where markup is drawn and hot words are made.
std::vector<std::string> pageKeys(const Commands& page)
{
    std::vector<std::string> keys;
    for (const VariantCollection& params : uses(page, "SetTeachbox")) {
        if (params.Count() >= 5)
            keys.push_back(params.Item(5).toText());
    }
    return keys;
}

std::vector<std::string> picturesShown(const Commands& page)
{
    std::vector<std::string> paths;
    for (const std::string& command : page) {
        const SplitCommand line = splitCommand(command);
        // It takes the whole of its line as one path, commas and all; an empty one is no picture.
        if (equalsIgnoringCase(line.verb, "SetBackground")) {
            if (!line.arguments.empty())
                paths.push_back(line.arguments);
            continue;
        }
        for (const auto& [verb, index] : pictureVerbs) {
            if (!equalsIgnoringCase(line.verb, verb))
                continue;
            const auto params = skipOnError([&] { return SplitToCollection(line.arguments); });
            if (params && params->Count() >= index)
                paths.push_back(params->Item(index).toText());
        }
    }
    return paths;
}

std::vector<std::string> keysAskedFor(const Commands& page)
{
    std::vector<std::string> keys;
    for (const TextVerb& verb : textVerbs) {
        for (const VariantCollection& params : uses(page, verb.name)) {
            for (int index = verb.firstKey; index <= std::min(verb.lastKey, params.Count()); ++index) {
                std::string text = params.Item(index).toText();
                if (IsTextKey(text))
                    keys.push_back(std::move(text));
            }
        }
    }
    return keys;
}

/// Read as the engine reads that kind of file.
template <typename Reader>
std::optional<std::string> readTitleFile(const Title& title, std::string_view path, Reader reader)
{
    return skipOnError([&] { return reader(resolveInTitle(title.folder, path)); });
}

std::optional<std::string> readLessonTextOf(const Title& title, std::string_view path)
{
    return readTitleFile(title, path, readLessonText);
}

/// A lesson text file, and what it holds as the engine reads it.
struct LessonFile {
    const std::string& name;
    std::string_view text;
};

/// Where a text first differs from another, with the characters' numbers, so that look-alikes such as a
/// curly and a straight apostrophe can be told apart.
std::string firstDifference(std::string_view text, std::string_view other)
{
    const auto described = [](std::string_view rest) {
        if (rest.empty())
            return std::string("nothing");
        const std::string_view whole = rest;
        std::string number = hexText(takeCharacter(rest));
        number.insert(0, 4 - std::min<std::size_t>(4, number.size()), '0');
        return "\"" + std::string(whole.substr(0, whole.size() - rest.size())) + "\" U+" + number;
    };
    while (!text.empty() && !other.empty()) {
        std::string_view textRest = text;
        std::string_view otherRest = other;
        if (takeCharacter(textRest) != takeCharacter(otherRest))
            break;
        text = textRest;
        other = otherRest;
    }
    return described(text) + " against " + described(other);
}

/// The number of the line on which `part`, a view of `text`, begins.
int lineOf(std::string_view text, std::string_view part)
{
    return 1 + static_cast<int>(std::count(text.data(), part.data(), '\n'));
}

class TitleChecker {
public:
    TitleChecker(const Title& title, const TopicTitles& topics) : title_(title), topics_(topics) {}

    std::vector<TitleFault> check() &&
    {
        checkConfiguration();
        checkLayoutSections();
        checkEncodings();
        for (const Chapter& chapter : title_.chapters) {
            checkTexts(chapter);
            for (int page = 1; page <= chapter.pageCount(); ++page) {
                const Commands& commands = chapter.pages[page - 1];
                for (const VariantCollection& params : uses(commands, "SimpleQuiz"))
                    checkQuiz(params.Count() >= 1 ? params.Item(1).toText() : "");
                for (const std::string& path : picturesShown(commands))
                    checkPicture(path, pageName(chapter, page));
            }
        }
        return std::move(faults_);
    }

private:
    void checkTexts(const Chapter& chapter)
    {
        std::vector<std::pair<int, std::string>> asked;
        for (int page = 1; page <= chapter.pageCount(); ++page) {
            for (std::string& key : keysAskedFor(chapter.pages[page - 1]))
                asked.emplace_back(page, std::move(key));
        }
        if (asked.empty())
            return;

        const std::string chapterName = "chapter \"" + chapter.title + "\"";
        if (chapter.textFile.empty()) {
            add(titleFile, chapterName + " has pages with texts, but no \"text\" to say where they are");
            return;
        }
        const auto cText = readLessonTextOf(title_, chapter.textFile);
        if (!cText) {
            add(chapter.textFile, "the lesson text of " + chapterName + " is missing or cannot be read");
            return;
        }
        const std::string mFile = mVariantPath(chapter.textFile);
        const std::string mText =
            mFile == chapter.textFile ? "" : readLessonTextOf(title_, mFile).value_or("");
        const std::string absentFrom =
            mText.empty() ? "is not in " + shownPath(chapter.textFile)
                          : "is in neither " + shownPath(chapter.textFile) + " nor " + shownPath(mFile);

        for (const auto& [page, key] : asked) {
            if (lessonRecord(*cText, key).empty() && lessonRecord(mText, key).empty())
                add(titleFile, pageName(chapter, page) + ": " + key + " " + absentFrom);
        }

        for (const Commands& page : chapter.pages) {
            for (const std::string& key : pageKeys(page)) {
                checkHotWords(chapter.textFile, *cText, key);
                checkHotWords(mFile, mText, key);
            }
        }
        checkWhereTextsEnd(chapter, asked, {{chapter.textFile, *cText}, {mFile, mText}});
    }

    /// Title lines that are not their topic's title, and tags that end a text inside a line.
    void checkWhereTextsEnd(const Chapter& chapter, const std::vector<std::pair<int, std::string>>& asked,
                            std::initializer_list<LessonFile> files)
    {
        for (const LessonFile& file : files) {
            for (int page = 1; page <= chapter.pageCount(); ++page) {
                for (const std::string& key : pageKeys(chapter.pages[page - 1]))
                    checkTitleLine(file, key, chapter, page);
            }
            for (const auto& pageAndKey : asked)
                checkTagInsideALine(file, pageAndKey.second);
        }
    }

    /// With the page composer's own comparison.
    void checkTitleLine(const LessonFile& file, const std::string& key, const Chapter& chapter, int page)
    {
        const std::string_view record = lessonRecord(file.text, key);
        if (record.empty())
            return;
        const std::string topic = topics_(chapter, page);
        const PageText text{std::string(record), topic};
        if (!text.titleDiffers)
            return;
        add(file.name, pageName(chapter, page) + ": " + key + " has the title line \"" + text.title +
                           "\" where the topic is \"" + topic + "\" (" + firstDifference(text.title, topic) +
                           "), so the page says \"<U> tag does not match current topic.\"");
    }

    /// Each key once in each file.
    void checkTagInsideALine(const LessonFile& file, const std::string& key)
    {
        const std::string_view tag = tagInsideALine(file.text, key);
        if (tag.empty() || !tagsSeen_.insert(file.name + '\n' + upperCase(key)).second)
            return;
        add(file.name,
            key + ", line " + std::to_string(lineOf(file.text, tag)) + ": the tag \"" +
                std::string(tag.substr(0, tag.find_first_of(crlf))) +
                "\" inside a line is no markup, so the text ends there and the rest is never shown "
                "(a \"<\" of the text is written \"\\<\")");
    }

    /// Each word once, in the first text that has it.
    void checkHotWords(const std::string& file, std::string_view text, const std::string& key)
    {
        const std::string_view record = lessonRecord(text, key);
        if (record.empty())
            return;
        const PageText page{std::string(record), ""};
        for (const std::string_view phrase : hotPhrases(page.body)) {
            if (!title_.findTerm(phrase) && hotWordsSeen_.insert(lowerCase(phrase)).second)
                add(file, key + ": the hot word \"" + std::string(phrase) + "\" is not in the glossary");
        }
    }

    /// Each picture once, on the first page that shows it.
    void checkPicture(const std::string& path, const std::string& page)
    {
        if (!picturesSeen_.insert(lowerCase(shownPath(path))).second)
            return;
        if (const auto problem = pictureProblem(title_.folder, path))
            add(titleFile, page + ": " + shownPath(path) + " " + *problem);
    }

    static std::string pageName(const Chapter& chapter, int page)
    {
        return "chapter \"" + chapter.title + "\", page " + std::to_string(page);
    }

    void checkQuiz(const std::string& path)
    {
        if (!quizzesSeen_.insert(lowerCase(shownPath(path))).second)
            return;
        const auto text = readTitleFile(title_, path, readTextFile);
        if (!text) {
            add(path, "the quiz is missing or cannot be read");
            return;
        }

        const QuizFile quiz(*text);
        const int count = quiz.askable(UIQuizV2::questionCount);
        if (count < UIQuizV2::questionCount)
            add(path, shortQuiz(quiz, count));
        for (int number = 1; number <= count; ++number) {
            if (auto fault = questionFault(*quiz.find(number)))
                add(path, "question " + std::to_string(number) + " " + *fault);
        }
    }

    static std::string shortQuiz(const QuizFile& quiz, int count)
    {
        if (std::cmp_greater(quiz.questions().size(), count)) {
            const std::string missing =
                "question " + std::to_string(count + 1) + " has no answers, so the quiz ";
            return missing + (count == 0 ? "cannot start" : "ends after question " + std::to_string(count));
        }
        const std::string has = count == 0   ? "no questions"
                                : count == 1 ? "only one question"
                                             : "only " + std::to_string(count) + " questions";
        return "the quiz has " + has + ", where it asks five";
    }

    static std::optional<std::string> questionFault(const QuizFile::Question& question)
    {
        const int marks = question.correctMarks;
        if (marks == 0)
            return "has no answer marked \"*\" as the right one";
        if (marks > 1)
            return "has " + std::to_string(marks) + " answers marked \"*\", where only one can be right";
        const std::string_view slots = UIQuizV2::answerSlots;
        if (question.correctLetter && slots.find(*question.correctLetter) != std::string_view::npos)
            return std::nullopt;
        // Past Z an answer has no letter at all.
        const std::string marked =
            question.correctLetter ? std::string(1, *question.correctLetter) : "past Z";
        return "marks answer " + marked + " as the right one, but the quiz shows only " +
               std::string(1, slots.front()) + " to " + std::string(1, slots.back());
    }

    /// A file that is not there, or has a section line, is passed over.
    void checkConfiguration()
    {
        const std::string path = configurationFile(title_.folder);
        const auto text = skipOnError([&] { return readTextFile(path); });
        if (!text)
            return;
        const auto lines = splitLines(*text);
        if (std::ranges::any_of(lines, [](const std::string& line) { return line.starts_with('['); }) ||
            std::ranges::none_of(lines,
                                 [](const std::string& line) { return line.find('=') != std::string::npos; }))
            return;

        const std::string folderName = std::filesystem::path(title_.folder).filename();
        const bool titleBar = static_cast<bool>(layout().child("titlebar"));
        add(configurationName(path), "has no section line, such as [Title], so none of it is read: the "
                                     "window takes the folder's name \"" +
                                         folderName + "\"" +
                                         (titleBar ? ", the title bar shows \"Scolavin\"" : "") +
                                         ", and progress is kept under \"" + folderName + "\"");
    }

    /// As the title names it: beside title.xml, or in the folder above.
    std::string configurationName(const std::string& path) const
    {
        constexpr std::string_view name = "orvane.cfg";
        return (path == JoinPath(title_.folder, name) ? "" : "../") + std::string(name);
    }

    /// Its root element, or nothing where it cannot be read: then the player has refused the title.
    const XmlElement& layout()
    {
        if (!layout_) {
            layout_ = skipOnError([&] {
                          return loadTitleXml(resolveInTitle(title_.folder, layoutFile), "interface");
                      }).value_or(XmlElement());
        }
        return *layout_;
    }

    /// The sections that the lesson pages need, each named once, at the first page that needs it.
    void checkLayoutSections()
    {
        if (!layout())
            return;

        std::set<std::string> named;
        for (const Chapter& chapter : title_.chapters) {
            for (int page = 1; page <= chapter.pageCount(); ++page) {
                for (const std::string& command : chapter.pages[page - 1]) {
                    const SplitCommand line = splitCommand(command);
                    const std::optional<std::string> section = sectionNeeded(line);
                    if (section && !layout().child(*section) && named.insert(*section).second)
                        add(layoutFile, missingSection(*section, pageName(chapter, page), line.verb));
                }
            }
        }
    }

    /// The section of the layout without which the command leaves the page without something.
    static std::optional<std::string> sectionNeeded(const SplitCommand& command)
    {
        constexpr std::pair<std::string_view, std::string_view> needs[] = {
            {"SetTeachbox", "teachbox"},
            {"ShowTeachbox", "teachbox"},
            {"ShowPageNumber", "definedobjects"},
            {"SetNavButton", "navbuttons"}};
        if (equalsIgnoringCase(command.verb, "ShowLayout"))
            return command.arguments.empty() ? std::nullopt : std::optional(command.arguments);
        for (const auto& [verb, section] : needs) {
            if (equalsIgnoringCase(command.verb, verb))
                return std::string(section);
        }
        return std::nullopt;
    }

    std::string missingSection(const std::string& section, const std::string& page, const std::string& verb)
    {
        std::string problem =
            "there is no section \"" + section + "\", which " + page + " needs for [" + verb + "]";
        for (const XmlElement& child : layout().children()) {
            if (equalsIgnoringCase(child.tagName(), section))
                return problem + "; \"" + std::string(child.tagName()) +
                       "\" is not it, as letter case counts";
        }
        return problem;
    }

    /// The lesson texts, quizzes and configuration, each once.
    void checkEncodings()
    {
        std::vector<std::string> files;
        for (const Chapter& chapter : title_.chapters) {
            if (!chapter.textFile.empty())
                files.insert(files.end(), {chapter.textFile, mVariantPath(chapter.textFile)});
            for (const Commands& page : chapter.pages) {
                for (const VariantCollection& params : uses(page, "SimpleQuiz")) {
                    if (params.Count() >= 1)
                        files.push_back(params.Item(1).toText());
                }
            }
        }
        // Each under the name by which the title first names it.
        std::set<std::string> seen;
        for (const std::string& file : files) {
            const auto path = skipOnError([&] { return nativePath(resolveInTitle(title_.folder, file)); });
            if (path && seen.insert(*path).second)
                checkEncoding(file, *path);
        }
        const std::string configuration = configurationFile(title_.folder);
        checkEncoding(configurationName(configuration), configuration);
    }

    /// A file that holds UTF-8 and a byte that UTF-8 cannot hold is all read as Windows-1252.
    void checkEncoding(const std::string& file, const std::string& path)
    {
        const auto bytes = skipOnError([&] { return readFile(path); });
        if (!bytes || withoutByteOrderMark(*bytes).size() != bytes->size())
            return;
        const std::size_t stray = findBrokenCharacter(*bytes);
        if (stray == std::string_view::npos || !holdsUtf8(*bytes))
            return;

        const auto line = std::ranges::count(std::string_view(*bytes).substr(0, stray), '\n') + 1;
        const auto byte = static_cast<unsigned char>((*bytes)[stray]);
        std::array<char, 3> hex{};
        std::snprintf(hex.data(), hex.size(), "%02X", byte);
        // The five bytes that Windows-1252 leaves without a character stand for controls, which show nothing.
        const std::string character = fromAnsi(bytes->substr(stray, 1));
        std::string_view rest = character;
        const char32_t code = takeCharacter(rest);
        const bool control = code >= 0x80 && code < 0xA0;
        const std::string shown =
            control ? hex.data() : std::string(hex.data()) + ", \"" + character + "\" in Windows-1252";
        add(file, "line " + std::to_string(line) + " holds a byte that UTF-8 cannot hold (" + shown +
                      "), so the whole file is read as Windows-1252, which garbles its UTF-8 letters");
    }

    /// Whether a character beyond ASCII is written in UTF-8.
    static bool holdsUtf8(std::string_view bytes)
    {
        for (std::string_view rest = bytes; !rest.empty();) {
            const std::string_view here = rest;
            const char32_t character = takeCharacter(rest);
            if (character >= 0x80 && (character != 0xFFFD || here.starts_with("\uFFFD")))
                return true;
        }
        return false;
    }

    void add(std::string_view file, std::string problem)
    {
        faults_.push_back({shownPath(std::string(file)), std::move(problem)});
    }

    const Title& title_;
    const TopicTitles& topics_;
    std::vector<TitleFault> faults_;
    std::set<std::string> quizzesSeen_;
    std::set<std::string> picturesSeen_;
    std::set<std::string> hotWordsSeen_;
    std::set<std::string> tagsSeen_;
    std::optional<XmlElement> layout_;
};

} // namespace

std::vector<TitleFault> titleFaults(const Title& title, const TopicTitles& topics)
{
    return TitleChecker(title, topics).check();
}

TopicTitles topicTitlesOf(OrvaneInterface& engine)
{
    return [&engine](const Chapter& chapter, int page) {
        // The page is announced with its chapter's title, which an objective that covers it replaces.
        std::string topic = engine.CurrentTopicTitle(chapter.id, page);
        return topic.empty() ? chapter.title : topic;
    };
}

std::string shownPath(std::string path)
{
    std::ranges::replace(path, '\\', '/');
    return path;
}

} // namespace nelvox::player
