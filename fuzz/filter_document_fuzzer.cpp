#include "in_process.h"

#include "nelvox/engine/lesson_filter.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

// An input is the filter document. Under each of its filter levels, every chapter is asked whether it is
// shown, every topic for its level, and every page for the page that Next and Back lead to.
//
// Next and Back must stay within the chapter's pages at both ends: they lead nowhere (0), or to a page from
// the first one to the one after the chapter's last topic. And in a chapter whose topics are in order, each
// within the chapter, a small model of the target's own says where they lead: from the page before a
// topic's first page (Next) or after its last (Back), to the nearest topic from there on that the filter
// shows, or else to the page beyond all of them if there is one.

namespace nelvox::fuzz {
namespace {

/// Pages beyond this are only more of the same.
constexpr int lastPage = 40;

struct Outline {
    std::vector<XmlElement> chapters;
    std::vector<XmlElement> filters;
    std::set<std::string> filterIds;
};

void collect(const XmlElement& element, Outline& outline)
{
    if (element.tagName() == "chapter")
        outline.chapters.push_back(element);
    if (element.tagName() == "filter") {
        outline.filters.push_back(element);
        outline.filterIds.insert(element.attribute("id").value_or(""));
    }
    for (const XmlElement& child : element.children())
        collect(child, outline);
}

/// A plain whole number of 16 bits, such as "-12"; nothing for anything else.
std::optional<int> plainNumber(const std::optional<std::string>& text)
{
    const auto number = plainDecimal(text, 6);
    return number && *number >= INT16_MIN && *number <= INT16_MAX ? number : std::nullopt;
}

/// What the model knows of the document under one filter level.
struct Model {
    const Outline& outline;
    /// The filter level, as the global holds it.
    std::string level;

    /// The first chapter of that id, as the engine looks it up.
    [[nodiscard]] std::optional<XmlElement> chapter(std::string_view id) const
    {
        for (const XmlElement& chapter : outline.chapters) {
            if (chapter.attribute("id") == id)
                return chapter;
        }
        return std::nullopt;
    }

    /// The one page after the chapter's topics: nothing if some page of them is no plain number.
    [[nodiscard]] static std::optional<int> pageAfterTopics(const XmlElement& chapter)
    {
        int last = 0;
        for (const XmlElement& topic : chapter.children()) {
            for (const char* name : {"startpage", "endpage"}) {
                const auto page = plainNumber(topic.attribute(name));
                if (!page)
                    return std::nullopt;
                last = std::max(last, *page);
            }
        }
        return last + 1;
    }

    /// Whether the filter shows the topic; nothing if the model cannot tell, or the engine cannot.
    [[nodiscard]] std::optional<bool> shows(const XmlElement& topic) const
    {
        if (!topic.has("lvl"))
            return true;
        const auto topicLevel = plainNumber(topic.attribute("lvl"));
        if (!topicLevel)
            return std::nullopt;
        if (level.empty())
            return false; // No filter is chosen.
        const auto chosen = plainNumber(level);
        if (!chosen)
            return std::nullopt;
        if (*topicLevel == LessonFilter::unlistedLevel)
            return true;
        const auto filter = std::ranges::find_if(outline.filters, [&](const XmlElement& candidate) {
            return candidate.attribute("id") == std::to_string(*chosen);
        });
        if (filter == outline.filters.end())
            return std::nullopt;
        bool included = false;
        for (const XmlElement& include : filter->children()) {
            if (!include.has("level"))
                continue;
            const auto includedLevel = plainNumber(include.attribute("level"));
            if (!includedLevel)
                return std::nullopt;
            included = included || *includedLevel == *topicLevel;
        }
        return included;
    }

    struct Topic {
        int start;
        int end;
        XmlElement element;
    };

    /// The topics of a chapter in order, each within the chapter; nothing for any other chapter.
    [[nodiscard]] static std::optional<std::vector<Topic>> orderedTopics(const XmlElement& chapter)
    {
        std::vector<Topic> topics;
        for (const XmlElement& topic : chapter.children()) {
            const auto start = plainNumber(topic.attribute("startpage"));
            const auto end = plainNumber(topic.attribute("endpage"));
            if (!start || !end || *start < 1 || *end < *start || *end >= INT16_MAX ||
                (!topics.empty() && *start <= topics.back().end))
                return std::nullopt;
            topics.push_back({*start, *end, topic});
        }
        if (topics.empty())
            return std::nullopt;
        return topics;
    }

    /// Where a step from the page leads, or nothing if the model cannot tell.
    [[nodiscard]] std::optional<int> pageBeside(const XmlElement& chapter, int page,
                                                LessonFilter::Direction direction) const
    {
        const auto topics = orderedTopics(chapter);
        if (!topics)
            return std::nullopt;
        const bool forward = direction == LessonFilter::Direction::Forward;
        const int next = forward ? page + 1 : page - 1;
        const auto entered = std::ranges::find_if(
            *topics, [&](const Topic& topic) { return (forward ? topic.start : topic.end) == next; });
        if (entered == topics->end())
            return 0;

        const auto index = static_cast<std::ptrdiff_t>(entered - topics->begin());
        const auto count = static_cast<std::ptrdiff_t>(topics->size());
        for (std::ptrdiff_t at = index; at >= 0 && at < count; at += forward ? 1 : -1) {
            const Topic& topic = (*topics)[static_cast<std::size_t>(at)];
            const auto shown = shows(topic.element);
            if (!shown)
                return std::nullopt;
            if (*shown)
                return forward ? topic.start : topic.end;
        }
        // Beyond them all: after the last, or before the first if there are pages there.
        return forward ? topics->back().end + 1 : std::max(topics->front().start - 1, 0);
    }
};

void walkChapter(LessonFilter& filter, const Model& model, const XmlElement& walked, std::string_view input)
{
    const std::string id = walked.attribute("id").value_or("");
    skipOnError([&] { static_cast<void>(filter.ChapterPassesFilter(id)); });
    for (const XmlElement& topic : walked.children()) {
        const auto level =
            skipOnError([&] { return filter.topicLevel(id, topic.attribute("title").value_or("")); });
        if (level)
            skipOnError([&] { static_cast<void>(filter.showsLevel(*level)); });
    }

    const auto chapter = model.chapter(id);
    const auto pageAfter = chapter ? Model::pageAfterTopics(*chapter) : std::nullopt;
    for (int page = 0; page <= lastPage; ++page) {
        for (const auto direction : {LessonFilter::Direction::Forward, LessonFilter::Direction::Back}) {
            const auto beside = skipOnError([&] { return filter.pageBeside(id, page, direction); });
            if (!beside)
                continue;
            if (*beside < 0)
                fail("Next or Back leads to a page before the first", input);
            if (pageAfter && *beside > *pageAfter)
                fail("Next or Back leads past the page after the chapter's last topic", input);
            const auto expected = chapter ? model.pageBeside(*chapter, page, direction) : std::nullopt;
            if (expected && *beside != *expected)
                fail("Next or Back leads elsewhere than the model says", input);
        }
    }
}

} // namespace
} // namespace nelvox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nelvox;
    using namespace nelvox::fuzz;
    const std::string_view input = asText(data, size);
    auto document = std::make_shared<XmlDocument>();
    if (!document->loadXml(input))
        return 0;

    Outline outline;
    collect(document->documentElement(), outline);
    // A level that no filter names, and none at all, as a learner's stored setting may give them.
    outline.filterIds.insert({"7", ""});

    Globals globals;
    LessonFilter filter(globals);
    filter.document = document;
    for (const std::string& level : outline.filterIds) {
        globals.set("FilterLevel", level);
        skipOnError([&] { static_cast<void>(filter.active()); });
        const Model model{.outline = outline, .level = level};
        for (const XmlElement& chapter : outline.chapters)
            walkChapter(filter, model, chapter, input);
    }
    return 0;
}
