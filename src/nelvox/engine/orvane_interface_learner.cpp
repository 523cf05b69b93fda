// The engine's members that concern the learner: progress, the chosen path, and the profile.

#include "nelvox/core/trace.h"
#include "nelvox/engine/engine_parts.h"
#include "nelvox/engine/objective_book.h"
#include "nelvox/engine/orvane_interface.h"
#include "nelvox/engine/user_profile.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/profile_file.h"
#include "nelvox/platform/system/settings.h"

namespace nelvox {

void OrvaneInterface::AddObjective(std::string_view ChapterID, std::string_view objLabel,
                                   std::int16_t StartPage, std::int16_t ArrayIndex)
{
    const std::int16_t level = skipOnError([&] { return topicLevel(ChapterID, objLabel); }).value_or(0);
    skipOnError([&] {
        ObjectiveBook(*DisplayManager())
            .declare(ChapterID,
                     {.title = objLabel, .startPage = StartPage, .level = level, .arrayIndex = ArrayIndex});
    });
}

void OrvaneInterface::InitObjectives()
{
    ObjectiveBook(*DisplayManager()).initialize();
}

void OrvaneInterface::PageTouched(std::string_view ChapterID, int pageNum)
{
    skipOnError([&] { ObjectiveBook(*DisplayManager()).touchPage(ChapterID, pageNum); });
}

std::string OrvaneInterface::CurrentTopicTitle(std::string_view ChapterID, int pageNum)
{
    return skipOnError([&] { return ObjectiveBook(*DisplayManager()).topicTitle(ChapterID, pageNum); })
        .value_or("");
}

void OrvaneInterface::UpdateAllPageFlags()
{
    ObjectiveBook(*DisplayManager()).storeAll();
}

void OrvaneInterface::LoadFilter()
{
    const std::string path = resolveMediaPath(GetGlobal(globals::lessonRoot).toText() + ".lvl");
    if (!fileExists(path))
        return;

    const auto document = std::make_shared<XmlDocument>();
    setXFilter(document->load(path) ? document : nullptr);
    if (!xFilter())
        return;

    const Variant stored = GetSetting(settingsName(), settings::section, settings::filterLevel, "0");
    setFilterLevel(stored.toInt16());
    DisplayManager()->SetGlobal(globals::filterLevel, FilterLevel());
    Trace("OrvaneInterface.LoadFilter", "FilterLevel set to " + std::to_string(FilterLevel()));
    DisplayManager()->ReloadIndex();
}

bool OrvaneInterface::filtered()
{
    return parts_->filter.active();
}

std::int16_t OrvaneInterface::FilterLevel() const
{
    return parts_->filter.level;
}

void OrvaneInterface::setFilterLevel(std::int16_t level)
{
    parts_->filter.level = level;
}

std::shared_ptr<XmlDocument> OrvaneInterface::xFilter() const
{
    return parts_->filter.document;
}

void OrvaneInterface::setXFilter(std::shared_ptr<XmlDocument> document)
{
    parts_->filter.document = std::move(document);
}

std::int16_t OrvaneInterface::topicLevel(std::string_view ChapterID, std::string_view objTitle) const
{
    return parts_->filter.topicLevel(ChapterID, objTitle);
}

bool OrvaneInterface::IsUnfilteredTopic(std::int16_t lvl)
{
    return parts_->filter.showsLevel(lvl);
}

std::int16_t OrvaneInterface::NextUnFilteredPage(std::string_view ChapterID, std::int16_t CurrentPage)
{
    return parts_->filter.pageBeside(ChapterID, CurrentPage, LessonFilter::Direction::Forward);
}

std::int16_t OrvaneInterface::PreviousUnFilteredPage(std::string_view ChapterID, std::int16_t CurrentPage)
{
    return parts_->filter.pageBeside(ChapterID, CurrentPage, LessonFilter::Direction::Back);
}

std::string OrvaneInterface::ReadUserProfile(std::string_view sSection, std::string_view sItem,
                                             std::string_view sDefault) const
{
    return UserProfile(*this, *parts_->unsaved).read(sSection, sItem, sDefault);
}

void OrvaneInterface::WriteUserProfile(std::string_view sSection, std::string_view sItem,
                                       std::string_view sValue, bool /*useMaster*/)
{
    UserProfile(*this, *parts_->unsaved).write(sSection, sItem, sValue);
}

void OrvaneInterface::keepUnsavedChangesIn(std::shared_ptr<UnsavedChanges> changes)
{
    parts_->unsaved = std::move(changes);
}

void OrvaneInterface::LoadUserList(ListBox& theListBox) const
{
    theListBox.Clear();
    for (const std::string& name : UserProfile(*this, *parts_->unsaved).userNames())
        theListBox.AddItem(name);
    if (theListBox.ListCount() > 0)
        theListBox.setListIndex(0);
}

} // namespace nelvox
