#include "support/visitor.h"

#include "support/input.h"

#include <algorithm>

namespace nelvox::test {

Visitor::Visitor(const std::string& titleFolder, const std::string& dataFolder)
    : PlayedTitle(titleFolder, {.user = "Ann", .dataFolder = dataFolder})
{
    onUnexpectedModal = [this](Form& modal) { visit(modal); };
}

void Visitor::run(const player::Commands& commands)
{
    for (const std::string& command : commands) {
        if (finished())
            return;
        player().run(command);
        settle();
    }
}

void Visitor::fidget(int times)
{
    for (int done = 0; done < times && !finished(); ++done)
        fidgetIn(form(), targets());
}

bool Visitor::leave()
{
    closeWindow(form());
    return finished();
}

void Visitor::visit(Form& modal)
{
    // A title may bind Escape to a button that brings the window back. Hiding it ends that.
    constexpr int mostVisits = 100;
    if (++visits_ > mostVisits) {
        ++traps;
        return;
    }

    settle();
    for (; modalFidgets > 0 && modal.Visible(); --modalFidgets)
        fidgetIn(modal, {});
    if (modal.Visible())
        pressKey(modal, keys::escape);
    if (modal.Visible())
        ++traps;
}

void Visitor::fidgetIn(Form& window, const std::vector<Point>& buttons)
{
    static constexpr int keyCodes[] = {keys::enter, keys::enter, keys::down, keys::up, keys::left,
                                       keys::right, 'A',         'D',        'N',      'O'};
    const Point at =
        buttons.empty() || below(2) == 0 ? anyPointIn(window) : buttons[below(std::ssize(buttons))];
    switch (below(6)) {
    case 0:
    case 1: return pressKey(window, keyCodes[below(std::ssize(keyCodes))], {.ctrl = below(4) == 0});
    case 2: return doubleClick(window, at);
    case 3: return test::click(window, at);
    default: return moveMouse(window, at);
    }
}

/// A small control, such as an open menu, is as likely as a large one.
Point Visitor::anyPointIn(Form& window)
{
    std::vector<Rect> areas{window.screenBounds()};
    for (const auto& control : window.Controls()) {
        if (control->Visible())
            areas.push_back(control->screenBounds());
    }
    const Rect area = areas[below(std::ssize(areas))];
    return window.screenToClient(area.origin() + Point{below(area.width()), below(area.height())});
}

int Visitor::below(std::ptrdiff_t limit)
{
    return static_cast<int>(random_() % std::max<std::ptrdiff_t>(limit, 1));
}

} // namespace nelvox::test
