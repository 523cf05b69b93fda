#include "nelvox/engine/lesson_filter.h"

#include "nelvox/platform/automation/conversions.h"

#include <algorithm>
#include <set>
#include <vector>

namespace nelvox {

namespace {

std::set<std::int16_t> includedLevels(const XmlElement& filter)
{
    std::set<std::int16_t> levels;
    for (const XmlElement& include : filter.children()) {
        if (const auto level = include.int16("level"))
            levels.insert(*level);
    }
    return levels;
}

/// Pages are counted from 1. A topic that a spoilt document places before that leads nowhere.
constexpr int firstPage = 1;

bool isUnset(const Variant& value)
{
    const auto* text = value.getIf<std::string>();
    return value.isEmpty() || (text && text->empty());
}

/// A chapter's topics as they are met in one direction. Going back, page numbers are negated, so that they
/// rise either way.
class TopicWalk {
public:
    TopicWalk(const XmlElement& chapter, LessonFilter::Direction direction)
        : topics(chapter.children()), sign_(static_cast<int>(direction))
    {
        if (sign_ < 0)
            std::ranges::reverse(topics);
    }

    [[nodiscard]] int positionOf(int page) const { return sign_ * page; }
    [[nodiscard]] std::int16_t pageAt(int position) const { return roundToInt16(sign_ * position); }

    [[nodiscard]] int entry(const XmlElement& topic) const
    {
        return positionOf(topic.requiredInt16(sign_ > 0 ? "startpage" : "endpage"));
    }
    [[nodiscard]] int exit(const XmlElement& topic) const
    {
        return positionOf(topic.requiredInt16(sign_ > 0 ? "endpage" : "startpage"));
    }

    std::vector<XmlElement> topics;

private:
    int sign_;
};

} // namespace

bool LessonFilter::active()
{
    level = 0;
    const Variant chosen = source_.GetGlobal(globals::filterLevel);
    if (!document || isUnset(chosen))
        return false;
    level = chosen.toInt16();
    return true;
}

std::int16_t LessonFilter::topicLevel(std::string_view chapterId, std::string_view title) const
{
    const XmlElement topic =
        requiredDocument().selectSingleNode("//chapter[@id=$id]/topic[@title=$title]",
                                            {{"id", std::string(chapterId)}, {"title", std::string(title)}});
    return topic ? topic.requiredInt16("lvl") : unlistedLevel;
}

bool LessonFilter::showsLevel(std::int16_t topicLevel)
{
    return active() && (topicLevel == unlistedLevel || includedLevels(activeFilter()).contains(topicLevel));
}

bool LessonFilter::ChapterPassesFilter(std::string_view chapterId) const
{
    const auto levels = includedLevels(activeFilter());
    const XmlElement chapter = findChapter(chapterId);
    if (const std::int16_t chapterLevel = chapter.requiredInt16("lvl"); chapterLevel >= 0)
        return levels.contains(chapterLevel);

    return std::ranges::any_of(chapter.children(), [&](const XmlElement& topic) {
        const auto topicLevel = topic.int16("lvl");
        return topicLevel && levels.contains(*topicLevel);
    });
}

std::int16_t LessonFilter::pageBeside(std::string_view chapterId, int page, Direction direction)
{
    const TopicWalk walk(findChapter(chapterId), direction);
    const int target = walk.positionOf(page) + 1;

    const auto reached = std::ranges::find_if(walk.topics, [&](const XmlElement& topic) {
        return target <= walk.entry(topic) || target <= walk.exit(topic);
    });
    if (reached == walk.topics.end() || target != walk.entry(*reached))
        return 0;

    // A topic outside the chapter's pages is passed over as a hidden one is.
    const auto shown = std::find_if(reached, walk.topics.end(), [&](const XmlElement& topic) {
        return walk.pageAt(walk.entry(topic)) >= firstPage && showsTopic(topic);
    });
    if (shown != walk.topics.end())
        return walk.pageAt(walk.entry(*shown));

    const int end = walk.exit(walk.topics.back());
    if (target > end)
        return 0;
    const std::int16_t beyond = walk.pageAt(end + 1);
    return beyond >= firstPage ? beyond : std::int16_t{0};
}

const XmlDocument& LessonFilter::requiredDocument() const
{
    if (!document)
        throw Error(ErrorCode::ObjectNotSet, "no filter document is loaded");
    return *document;
}

XmlElement LessonFilter::findChapter(std::string_view chapterId) const
{
    return requiredDocument().selectSingleNode("//chapter[@id=$id]", {{"id", std::string(chapterId)}});
}

XmlElement LessonFilter::activeFilter() const
{
    const std::string id = std::to_string(level);
    if (XmlElement filter = requiredDocument().selectSingleNode("//filter[@id=$id]", {{"id", id}}))
        return filter;
    throw Error(ErrorCode::ObjectNotSet, "there is no filter " + id);
}

bool LessonFilter::showsTopic(const XmlElement& topic)
{
    return !topic.has("lvl") || showsLevel(topic.requiredInt16("lvl"));
}

} // namespace nelvox
