#pragma once

#include "nelvox/core/globals.h"
#include "nelvox/platform/system/xml.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace nelvox {

/// Decides which chapters and topics the learner's chosen path shows. Whatever needs the filter document
/// raises an error while there is none, and for an element or attribute that it lacks.
class LessonFilter {
public:
    /// Level of a topic that the filter document does not list; it passes every filter.
    static constexpr std::int16_t unlistedLevel = 32767;

    enum class Direction { Back = -1, Forward = 1 };

    explicit LessonFilter(const GlobalSource& source) : source_(source) {}

    /// Whether there are a document and a chosen level. This also brings `level` up to date.
    bool active();

    [[nodiscard]] std::int16_t topicLevel(std::string_view chapterId, std::string_view title) const;
    /// False for every topic while no filter is active.
    bool showsLevel(std::int16_t topicLevel);
    /// A chapter of negative level is shown if one of its topics is. Ask after `active` has answered true.
    [[nodiscard]] bool ChapterPassesFilter(std::string_view chapterId) const;

    /// Where a step from `page` leads if it enters a topic; 0 if it stays within one, or outside them all. It
    /// never leads to a page before the first: a topic placed there is passed over as if it were hidden.
    [[nodiscard]] std::int16_t pageBeside(std::string_view chapterId, int page, Direction direction);

    std::shared_ptr<XmlDocument> document;
    /// A copy of the global "FilterLevel", which is what counts.
    std::int16_t level = 0;

private:
    [[nodiscard]] const XmlDocument& requiredDocument() const;
    [[nodiscard]] XmlElement findChapter(std::string_view chapterId) const;
    [[nodiscard]] XmlElement activeFilter() const;
    bool showsTopic(const XmlElement& topic);

    const GlobalSource& source_;
};

} // namespace nelvox
