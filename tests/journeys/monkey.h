#pragma once

#include "support/played_title.h"
#include "support/temp_folder.h"

#include <deque>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace nelvox::test {

/// Uses the sample title at random, also inside its modal windows, and starts it again whenever it exits.
/// Every so often it stops, and makes sure that a learner could get back to the main menu from there.
/// The same seed gives the same input.
class Monkey {
public:
    explicit Monkey(unsigned seed) : random_(seed) {}

    /// Stops early if the test has failed.
    void play(int events);

    /// The pages, screens and modal windows in which it has acted.
    [[nodiscard]] const std::set<std::string>& visited() const { return visited_; }

private:
    void startPlayer();
    void playModal(Form& modal);
    void act(Form& form);
    void useMouse(Form& form);
    void useKeyboard(Form& form);
    void letGo(Form& form);
    void returnToMenu();
    void expectNothingLeftOver();
    void openAnyPage();

    [[nodiscard]] Point pickPoint(Form& form);
    [[nodiscard]] int below(int limit) { return static_cast<int>(random_() % limit); }
    [[nodiscard]] bool oneIn(int times) { return below(times) == 0; }
    template <typename Range>
    [[nodiscard]] auto anyOf(const Range& range)
    {
        return range[below(static_cast<int>(std::size(range)))];
    }

    void note(const std::string& action);
    [[nodiscard]] std::string place();
    [[nodiscard]] std::string lastActions() const;

    std::mt19937 random_;
    TempFolder data_;
    std::optional<PlayedTitle> title_;
    int eventsLeft_ = 0;
    std::optional<MouseButton> held_;
    std::set<std::string> visited_;
    std::deque<std::string> lastActions_;
};

} // namespace nelvox::test
