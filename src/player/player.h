#pragma once

#include "player/display_manager.h"
#include "player/event_manager.h"
#include "player/learner.h"
#include "player/lesson_flow.h"
#include "player/main_window.h"
#include "player/prompts.h"
#include "player/title.h"
#include "player/title_check.h"

#include "nelvox/engine/orvane_interface.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nelvox::player {

struct PlayerOptions {
    std::string user;
    std::string dataFolder;
    /// Names and values that hold over the title's configuration.
    std::vector<std::pair<std::string, std::string>> globals;
};

/// Plays one title for one learner, in a window of its own. It needs an `Application`.
class Player : public Object {
public:
    /// Raises an error if the title cannot be played.
    Player(Title title, const PlayerOptions& options);
    /// Saves the learner's progress, and shuts the engine down.
    ~Player() override;

    /// Shows the window and the title's first screen.
    void start();

    /// Runs a command string. A failure is reported to the learner.
    void run(const std::string& command);

    [[nodiscard]] MainWindow& window() { return window_; }
    [[nodiscard]] DisplayManager& display() { return display_; }
    [[nodiscard]] OrvaneInterface& engine() { return *engine_; }

    /// The learner has left, and the player can be destroyed once the event in hand is over.
    Event<> Finished;

private:
    void startEngine();
    void nameTitle();
    void declareObjectives();
    void makeTeachBox();
    /// Names what will plainly go wrong for the learner, before anyone meets it.
    void tellTheAuthor();

    void dispatch(const std::string& verb, const std::string& arguments);
    void gotoLesson(const Parameters& params);
    void gotoIndex(const std::string& objective);
    void next();
    void showLayout(const std::string& section);
    void toggleAudio();
    void ask(const Parameters& params);
    void confirmExit();
    void finish();

    void addBookmark();
    void report(const std::string& problem);
    void onSaveFailed(const Error& error);
    void onFileSetAside(const std::string& file);
    void onTookOver(const std::string& what);
    void onQueryUnload(UnloadRequest& request);

    const Title title_;
    Learner learner_;
    MainWindow window_;
    CommandRegistry registry_;
    DisplayManager display_;
    EventManager events_;
    std::shared_ptr<OrvaneInterface> engine_;
    Prompts prompts_;
    LessonFlow flow_;
    Subscriptions subscriptions_;

    /// Why the teach box could not be built, if it could not.
    std::optional<TitleFault> teachBoxFault_;
    int commandDepth_ = 0;
    bool finished_ = false;
    bool saveFailureTold_ = false;
};

} // namespace nelvox::player
