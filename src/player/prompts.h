#pragma once

#include "nelvox/engine/orvane_interface.h"
#include "nelvox/screens/dialog.h"

#include <deque>
#include <optional>
#include <string>

namespace nelvox::player {

/// What the player says to the learner, in the title's own message boxes where its layout has them.
class Prompts : public Object {
public:
    enum class Notice {
        Failure = messageFlags::critical,
        Warning = messageFlags::exclamation,
        Information = messageFlags::information,
    };

    explicit Prompts(OrvaneInterface& engine) : engine_(engine) {}

    /// Shows the text once the work in hand is done, so that it never interrupts a page half drawn, and once
    /// the window is open, so that the box can stand over it.
    void notify(Notice kind, std::string text);
    /// The window shows: the notices that came before it may follow.
    void open();
    /// Drops the notices that wait, and takes no more.
    void close();

    void message(std::string text);
    void namedMessage(const std::string& type);
    /// A title without a yes/no box asks nothing, and the answer is yes.
    [[nodiscard]] bool confirm(std::string question);
    /// Runs a dialog section. If it ends with OK, the answer is the text of its text box.
    [[nodiscard]] std::optional<std::string> ask(std::string section);

private:
    using Waiting = std::pair<Notice, std::string>;

    /// Null if the layout lacks the type: such a box would have no button to close it.
    [[nodiscard]] std::shared_ptr<UIDialog> messageBox(const std::string& type) const;
    void showLater();
    void showWaiting();
    void show(Waiting notice);

    OrvaneInterface& engine_;
    std::deque<Waiting> waiting_;
    enum class State { BeforeWindow, Open, Closed };
    State state_ = State::BeforeWindow;
};

} // namespace nelvox::player
