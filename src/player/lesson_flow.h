#pragma once

#include "player/display_manager.h"
#include "player/title.h"

#include "nelvox/engine/orvane_interface.h"

#include <functional>
#include <optional>

namespace nelvox::player {

/// Where the learner is in the title, and the moves between its pages.
class LessonFlow {
public:
    using CommandRunner = std::function<void(const std::string&)>;

    LessonFlow(const Title& title, OrvaneInterface& engine, DisplayManager& display, MainWindow& window,
               CommandRunner run);

    void showStart();
    void showMenu();
    /// Raises `OutOfRange` for a page that the chapter does not have.
    void jumpTo(Place place);
    /// These jump the topics that the filter hides. Past either end of a chapter lies the menu.
    void next();
    void back();
    /// Builds the current screen anew.
    void showAgain();

    /// Clears the stage.
    void leave();

    /// The page that is shown, or was shown last.
    [[nodiscard]] const std::optional<Place>& lastPlace() const { return lastPlace_; }

private:
    enum class Screen { Start, Menu, Page };

    void turnTo(int page);
    void show(Screen screen);
    void showPage(Place place);
    void announce(Place place);
    void play(const Commands& commands);

    const Title& title_;
    OrvaneInterface& engine_;
    DisplayManager& display_;
    MainWindow& window_;
    CommandRunner run_;

    Screen screen_ = Screen::Start;
    std::optional<Place> lastPlace_;
    /// Tells a page's commands that one of them has led elsewhere.
    unsigned visit_ = 0;
};

} // namespace nelvox::player
