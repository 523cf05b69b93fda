#include "nelvox/engine/chapter_column.h"

#include "nelvox/core/trace.h"
#include "nelvox/engine/chapters.h"
#include "nelvox/engine/objective_book.h"
#include "nelvox/widgets/chapter_button.h"

namespace nelvox {

namespace {

constexpr std::string_view traceSource = "OrvaneInterface.loadLayout";

} // namespace

ChapterColumn::ChapterColumn(const GlobalSource& source, LessonFilter& filter)
    : source_(source), filter_(filter)
{
    auto fields = split(globalText(globals::specialChapter), ",");
    fields.resize(3);
    movedChapter_ = fields[0];
    movedBy_ = {parsePixels(fields[1]).value_or(0), parsePixels(fields[2]).value_or(0)};
}

void ChapterColumn::addButtons(WidgetOwner& owner, const XmlElement& buttonTemplate, WidgetList& zlist)
{
    const int count = skipOnError([this] { return chapterCount(source_); }).value_or(0);
    for (int chapter = 1; chapter <= count; ++chapter) {
        const std::string title = globalText(globals::chapterTitle(chapter));
        Trace(title);
        if (!passesFilter(chapter))
            continue;

        const auto button = std::make_shared<UIChapterButton>();
        skipOnError([&] { button->initialize(owner, buttonTemplate); });
        button->setID("ChapBtn" + std::to_string(chapter));
        button->Title = title;
        button->Chapter = chapterIdOf(chapter);
        button->Complete = isChapterComplete(source_, button->Chapter);
        place(*button);
        zlist.tryAdd(button, button->ID());
    }
}

std::string ChapterColumn::globalText(std::string_view name) const
{
    return skipOnError([&] { return source_.GetGlobal(name).toText(); }).value_or("");
}

bool ChapterColumn::passesFilter(int chapter)
{
    if (!skipOnError([this] { return filter_.active(); }).value_or(false)) {
        Trace(traceSource, "Filters OFF");
        return true;
    }
    if (skipOnError([&] { return filter_.ChapterPassesFilter(chapterIdOf(chapter)); }).value_or(false))
        return true;
    Trace(traceSource, "Skipping chapter " + std::to_string(chapter));
    return false;
}

void ChapterColumn::place(UIChapterButton& button)
{
    if (stack_) {
        stack_->top = roundToPixels(stack_->top + stack_->buttonHeight + button.margin());
        button.setTop(stack_->top);
    } else {
        stack_ = {button.Top(), button.height()};
    }

    if (button.Chapter == movedChapter_) {
        button.setLeft(button.Left() + movedBy_.x);
        button.setTop(button.Top() + movedBy_.y);
    }
}

} // namespace nelvox
