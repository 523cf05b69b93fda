#pragma once

#include "nelvox/core/widget_owner.h"
#include "nelvox/engine/lesson_filter.h"
#include "nelvox/platform/graphics/geometry.h"

#include <optional>
#include <string>

namespace nelvox {

class UIChapterButton;

/// Turns a section's `chapterbuttons` element into a column with a button for each chapter that the filter
/// shows. The global "SpecialChapter" ("id,dx,dy") moves one of them out of its place.
class ChapterColumn {
public:
    ChapterColumn(const GlobalSource& source, LessonFilter& filter);

    /// A second call continues the column.
    void addButtons(WidgetOwner& owner, const XmlElement& buttonTemplate, WidgetList& zlist);

private:
    struct Stack {
        int top = 0;
        int buttonHeight = 0;
    };

    [[nodiscard]] std::string globalText(std::string_view name) const;
    bool passesFilter(int chapter);
    void place(UIChapterButton& button);

    const GlobalSource& source_;
    LessonFilter& filter_;
    std::string movedChapter_;
    Point movedBy_;
    /// Nothing until the first button stands.
    std::optional<Stack> stack_;
};

} // namespace nelvox
