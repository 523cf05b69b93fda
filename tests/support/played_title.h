#pragma once

#include "player/player.h"
#include "support/modal_script.h"

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace nelvox::test {

[[nodiscard]] std::string sampleTitleFolder();

/// While it lives, collects all that goes wrong without stopping the player: plain message boxes, the errors
/// that the player reports, and failures that nothing handled.
class Complaints {
public:
    Complaints();
    Complaints(const Complaints&) = delete;
    Complaints& operator=(const Complaints&) = delete;
    ~Complaints();

    void add(std::string_view complaint) { log_ << complaint << '\n'; }
    /// Those since it was last asked, a line each.
    [[nodiscard]] std::vector<std::string> take();

private:
    std::ostringstream log_;
    std::streambuf* standardError_;
};

/// A title on the real player, and a learner's hand on the mouse. Only one can live at a time.
///
/// Things are found by id or by text wherever the title has put them, and get real input. What cannot be
/// found raises `std::logic_error`.
class PlayedTitle {
public:
    /// Shows the first screen. Raises what the player raises for a title that it cannot play.
    PlayedTitle(const std::string& folder, const player::PlayerOptions& options);

    [[nodiscard]] player::Player& player() { return *player_; }
    [[nodiscard]] Form& form() { return player_->window().form(); }
    [[nodiscard]] PictureBox& box(std::string_view name) { return player_->window().box(name); }
    [[nodiscard]] std::string global(std::string_view name);
    [[nodiscard]] bool finished() const { return finished_; }

    /// The id of the engine's screen on the stage, such as "mainmenu"; empty on a page that has none.
    [[nodiscard]] std::string screen();
    /// A widget of that screen, of the teach box, or a navigation button, by its id or its text; or null.
    [[nodiscard]] std::shared_ptr<UIObject> find(std::string_view name);

    /// Clicks what `find` finds. A hot word's text is the term that it looks up.
    void click(std::string_view name);
    /// Clicks the drop button beside a chapter's button.
    void clickDropButton(std::string_view chapter);
    /// Clicks a row of the open option menu that has that id in the layout.
    void clickMenuRow(std::string_view menuId, std::string_view rowId);
    /// Clicks a row of the open list of a chapter's topics, which has to list them all.
    void clickTopic(std::string_view chapterId, std::string_view title);
    /// Clicks a button in a modal form. `section` is the form's tag in the layout, or its message box type.
    void clickIn(Form& modal, std::string_view section, std::string_view buttonId);

    /// The terms of the hot words in the teach box.
    [[nodiscard]] std::vector<std::string> hotWords();

    /// Where a learner could click on the main form at this moment, in its pixels.
    [[nodiscard]] std::vector<Point> targets();

    Complaints complaints;
    /// Plays a modal form that no `ModalScript` waits for. The default is to complain; then it is hidden.
    std::function<void(Form&)> onUnexpectedModal;

private:
    struct Target {
        std::shared_ptr<UIObject> widget;
        std::string text;
        /// In pixels of the main form.
        Point at;
    };

    [[nodiscard]] std::vector<Target> allTargets();
    [[nodiscard]] std::optional<Target> findTarget(std::string_view name);
    [[nodiscard]] XmlElement layoutElement(std::string_view xPath, std::string_view id);
    [[nodiscard]] PictureBox& openBox(std::initializer_list<std::string_view> names);

    std::optional<ModalStandIn> standIn_;
    std::optional<player::Player> player_;
    Subscription finishing_;
    bool finished_ = false;
};

} // namespace nelvox::test
