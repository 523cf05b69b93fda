#include "player/lesson_flow.h"

#include "nelvox/core/surfaces.h"
#include "nelvox/teachbox/teach_box.h"

namespace nelvox::player {

LessonFlow::LessonFlow(const Title& title, OrvaneInterface& engine, DisplayManager& display,
                       MainWindow& window, CommandRunner run)
    : title_(title), engine_(engine), display_(display), window_(window), run_(std::move(run))
{}

void LessonFlow::showStart()
{
    show(Screen::Start);
}

void LessonFlow::showMenu()
{
    show(Screen::Menu);
}

void LessonFlow::jumpTo(Place place)
{
    if (place.page < 1 || place.page > place.chapter->pageCount())
        throw Error(ErrorCode::OutOfRange, "page " + std::to_string(place.page));
    display_.SetGlobal(globals::topicModeStartPage, place.page);
    showPage(place);
}

void LessonFlow::next()
{
    if (screen_ != Screen::Page) {
        showMenu();
        return;
    }
    const auto [chapter, page] = *lastPlace_;
    const auto current = static_cast<std::int16_t>(page);
    const int jump = engine_.filtered() ? engine_.NextUnFilteredPage(chapter->id, current) : 0;
    turnTo(jump != 0 ? jump : page + 1);
}

void LessonFlow::back()
{
    if (screen_ != Screen::Page)
        return;
    const auto [chapter, page] = *lastPlace_;
    if (engine_.TopicMode() && page <= display_.GetGlobal(globals::topicModeStartPage).toInteger())
        return;
    const auto current = static_cast<std::int16_t>(page);
    const int jump = engine_.filtered() ? engine_.PreviousUnFilteredPage(chapter->id, current) : 0;
    turnTo(jump != 0 ? jump : page - 1);
}

void LessonFlow::showAgain()
{
    show(screen_);
}

void LessonFlow::turnTo(int page)
{
    const Chapter* chapter = lastPlace_->chapter;
    if (page >= 1 && page <= chapter->pageCount())
        showPage({chapter, page});
    else
        showMenu();
}

void LessonFlow::showPage(Place place)
{
    if (!lastPlace_ || lastPlace_->chapter != place.chapter)
        gTeachbox->unloadLessonTexts();
    lastPlace_ = place;
    show(Screen::Page);
}

void LessonFlow::show(Screen screen)
{
    leave();
    screen_ = screen;
    if (screen == Screen::Page) {
        announce(*lastPlace_);
        play(lastPlace_->chapter->pages[lastPlace_->page - 1]);
    } else {
        play(screen == Screen::Menu ? title_.menu : title_.start);
    }
}

void LessonFlow::announce(Place place)
{
    const auto& [chapter, page] = place;
    display_.SetGlobal(globals::chapterId, chapter->id);
    display_.SetGlobal(globals::currentChapterTitle, chapter->title);
    display_.SetGlobal(globals::currentPage, page);
    display_.SetGlobal("PageCount", chapter->pageCount());
    display_.SetGlobal("PageDisplay",
                       "Page " + std::to_string(page) + " of " + std::to_string(chapter->pageCount()));
    // A page that no objective covers would otherwise keep the topic of the page before.
    display_.SetGlobal(globals::topicTitle, chapter->title);
    engine_.PageTouched(chapter->id, page);
}

void LessonFlow::play(const Commands& commands)
{
    const unsigned visit = visit_;
    for (const std::string& command : commands) {
        run_(command);
        if (visit_ != visit)
            return;
    }
    display_.Draw();
}

void LessonFlow::leave()
{
    ++visit_;
    for (const std::string& command : display_.takeCommandStack())
        run_(command);

    gTeachbox->HideOptions();
    window_.closeMenus();
    display_.deferedShows().clear();
    display_.RemoveAll(nullptr);

    gTeachbox->RemoveMedia();
    skipOnError([] { gTeachbox->setVisible(false); });
    // The box opens again with every page, but leaves this global alone.
    display_.SetGlobal(globals::textToggled, false);

    // The widget that asked for the hand is gone, and cannot take it back.
    showDefaultCursor(window_.stage());
    showDefaultCursor(window_.box(host::teachBox));
}

} // namespace nelvox::player
