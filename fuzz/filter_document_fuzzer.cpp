#include "in_process.h"

#include "nelvox/engine/lesson_filter.h"

#include <algorithm>
#include <set>
#include <vector>

// An input is the filter document. Under each of its filter levels, every chapter is asked whether it is
// shown, every topic for its level, and every page for the page that Next and Back lead to.

namespace nelvox::fuzz {
namespace {

/// Pages beyond this are only more of the same.
constexpr int lastPage = 40;

struct Outline {
    std::vector<XmlElement> chapters;
    std::set<std::string> filterIds;
};

void collect(const XmlElement& element, Outline& outline)
{
    if (element.tagName() == "chapter")
        outline.chapters.push_back(element);
    if (element.tagName() == "filter")
        outline.filterIds.insert(element.attribute("id").value_or(""));
    for (const XmlElement& child : element.children())
        collect(child, outline);
}

void walkChapter(LessonFilter& filter, const XmlElement& chapter, std::string_view input)
{
    const std::string id = chapter.attribute("id").value_or("");
    skipOnError([&] { static_cast<void>(filter.ChapterPassesFilter(id)); });
    for (const XmlElement& topic : chapter.children()) {
        const auto level =
            skipOnError([&] { return filter.topicLevel(id, topic.attribute("title").value_or("")); });
        if (level)
            skipOnError([&] { static_cast<void>(filter.showsLevel(*level)); });
    }
    for (int page = 0; page <= lastPage; ++page) {
        for (const auto direction : {LessonFilter::Direction::Forward, LessonFilter::Direction::Back}) {
            const auto beside = skipOnError([&] { return filter.pageBeside(id, page, direction); });
            if (beside && *beside < 0)
                fail("Next or Back leads to a page before the first", input);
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
        for (const XmlElement& chapter : outline.chapters)
            walkChapter(filter, chapter, input);
    }
    return 0;
}
