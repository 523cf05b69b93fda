#pragma once

#include "support/played_title.h"

#include <random>

namespace nelvox::test {

/// Plays a title about which nothing can be assumed. Whatever modal window opens, the visitor looks round
/// it and closes it, so no call here waits for ever.
class Visitor : public PlayedTitle {
public:
    Visitor(const std::string& titleFolder, const std::string& dataFolder);

    /// Runs each command as a title would, and waits for what it sets going.
    void run(const player::Commands& commands);
    /// Points, clicks and presses keys that many times, in a haphazard way that is the same in each run.
    void fidget(int times);
    /// Closes the main window, and answers whether that ended the player.
    [[nodiscard]] bool leave();

    /// How many times, in all, the visitor will still fidget in modal windows.
    int modalFidgets = 0;
    /// The modal windows that Escape did not close. Having no frame, they have no close button either.
    int traps = 0;

private:
    void visit(Form& modal);
    void fidgetIn(Form& window, const std::vector<Point>& buttons);
    [[nodiscard]] Point anyPointIn(Form& window);
    int below(std::ptrdiff_t limit);

    std::minstd_rand random_;
    int visits_ = 0;
};

} // namespace nelvox::test
