#include "journeys/monkey.h"

#include "support/input.h"

#include <gmock/gmock.h>

namespace nelvox::test {

namespace {

constexpr int longestSpree = 300;
constexpr std::size_t actionsRemembered = 40;
constexpr Point emptyCorner{0, 0};
constexpr int deleteKey = 46;

/// The keys that mean something in the sample; those that lead on come several times.
constexpr int likelyKeys[] = {keys::right, keys::right,  keys::right,  keys::right, keys::enter, keys::enter,
                              keys::enter, keys::escape, keys::left,   keys::up,    keys::down,  keys::tab,
                              keys::space, keys::f1,     keys::f1 + 1, keys::f4,    deleteKey,   'N',
                              'N',         'N',          'A',          'B',         'C',         'G',
                              'L',         '2'};
constexpr int likelyWithCtrl[] = {'B', 'B', 'D', 'F', 'G', 'I', 'O', 'O', 'Q', 'S', 'T', 'T', keys::f4};

Point cornerIn(const Form& form, const Window& window)
{
    return form.screenToClient(window.screenBounds().origin());
}

std::string describe(const std::string& action, Point at)
{
    return action + " " + std::to_string(at.x) + "," + std::to_string(at.y);
}

} // namespace

void Monkey::play(int events)
{
    eventsLeft_ = events;
    while (eventsLeft_ > 0 && !testing::Test::HasFailure()) {
        if (!title_ || title_->finished())
            startPlayer();
        for (int left = below(longestSpree); left > 0 && eventsLeft_ > 0 && !title_->finished(); --left)
            act(title_->form());
        letGo(title_->form());
        if (!title_->finished()) {
            ASSERT_NO_FATAL_FAILURE(returnToMenu());
            expectNothingLeftOver();
            openAnyPage();
        }
        EXPECT_THAT(title_->complaints.take(), testing::IsEmpty()) << lastActions();
    }
}

void Monkey::startPlayer()
{
    // Few learners, so that each fills their bookmarks and finishes chapters.
    player::PlayerOptions options{.user = oneIn(2) ? "Ann" : "Bob", .dataFolder = data_.path()};
    if (oneIn(4))
        options.globals.emplace_back(globals::topicMode, "True");
    note("start as " + options.user + (options.globals.empty() ? "" : " in topic mode"));

    title_.emplace(sampleTitleFolder(), options);
    title_->onUnexpectedModal = [this](Form& modal) { playModal(modal); };
}

void Monkey::playModal(Form& modal)
{
    note("a modal window opens");
    visited_.insert("modal " + std::to_string(modal.clientSize().width));
    for (int left = below(longestSpree / 10); left > 0 && eventsLeft_ > 0 && modal.Visible(); --left) {
        const bool triesWindowBelow = oneIn(10);
        act(triesWindowBelow ? title_->form() : modal);
    }
    if (!modal.Visible())
        return;

    letGo(modal);
    if (modal.Visible())
        pressKey(modal, keys::escape);
    EXPECT_FALSE(modal.Visible()) << "Escape does not close the window" << lastActions();
}

void Monkey::act(Form& form)
{
    --eventsLeft_;
    visited_.insert(place());
    // What the learner would do next with a window that they have minimised.
    if (form.WindowState() == FormState::Minimized) {
        note("restore");
        form.setWindowState(FormState::Normal);
        activate(form);
    } else if (oneIn(&form == &title_->form() ? 2000 : 25)) {
        note("close");
        closeWindow(form);
    } else if (oneIn(3)) {
        useKeyboard(form);
    } else {
        useMouse(form);
    }
}

void Monkey::useMouse(Form& form)
{
    const Point at = pickPoint(form);
    const int choice = below(20);
    if (choice < 5) {
        note(describe("move", at));
        moveMouse(form, at);
    } else if (held_) {
        note(describe("release", at));
        release(form, at, *std::exchange(held_, std::nullopt));
    } else if (choice < 7) {
        held_ =
            anyOf(std::array{MouseButton::Left, MouseButton::Left, MouseButton::Right, MouseButton::Middle});
        note(describe("press button " + std::to_string(static_cast<int>(*held_)), at));
        press(form, at, *held_);
    } else if (choice < 9) {
        note(describe("double click", at));
        doubleClick(form, at);
    } else if (choice < 10) {
        note("leave");
        leaveWindow(form);
    } else {
        note(describe("click", at));
        click(form, at);
    }
}

void Monkey::useKeyboard(Form& form)
{
    Modifiers held;
    int keyCode = anyOf(likelyKeys);
    if (oneIn(4)) {
        held.ctrl = true;
        keyCode = anyOf(likelyWithCtrl);
    } else if (oneIn(6)) {
        held = {.shift = oneIn(4), .ctrl = oneIn(4), .alt = oneIn(4)};
        keyCode = oneIn(4) ? keyCode : 'A' + below(26);
    }
    note(std::string("key ") + (held.shift ? "shift " : "") + (held.ctrl ? "ctrl " : "") +
         (held.alt ? "alt " : "") + std::to_string(keyCode));
    pressKey(form, keyCode, held);
}

Point Monkey::pickPoint(Form& form)
{
    const auto within = [this](const Rect& area) {
        const int x = below(std::max(area.width(), 1));
        return area.origin() + Point{x, below(std::max(area.height(), 1))};
    };
    const Size size = form.clientSize();
    if (oneIn(4))
        return within({-20, -20, size.width + 20, size.height + 20});

    // Most of a window is empty, so aim: at widgets, at open menus and lists, at a dialog's row of buttons.
    std::vector<Rect> areas;
    if (&form != &title_->form()) {
        areas.push_back({0, size.height - 56, size.width, size.height - 20});
    } else if (oneIn(2)) {
        for (const Point target : title_->targets())
            areas.push_back(Rect::at(target - Point{8, 8}, {16, 16}));
    }
    for (const auto& control : form.Controls()) {
        if (control->Visible())
            areas.push_back(Rect::at(cornerIn(form, *control), control->pixelBounds().size()));
    }
    return within(anyOf(areas));
}

void Monkey::letGo(Form& form)
{
    if (!held_)
        return;
    note("let go");
    release(form, {-1, -1}, *std::exchange(held_, std::nullopt));
}

void Monkey::returnToMenu()
{
    note("back to the menu");
    Form& form = title_->form();
    form.setWindowState(FormState::Normal);

    // Either way has to work by itself. The teach box may have been dropped on the Menu button.
    const bool byMouse = oneIn(2) && !title_->box(host::teachBox).Visible();
    const std::string screen = title_->screen();
    if (byMouse) {
        // The first click puts away whatever is open.
        click(title_->player().window().stage(), emptyCorner);
        if (screen != "mainmenu")
            title_->click(screen == "splash" ? "Start" : "Menu");
    } else if (screen != "mainmenu") {
        pressKey(form, screen == "splash" ? keys::enter : 'M',
                 {.ctrl = screen != "splash" && screen != "UIQuizV2"});
    }
    click(title_->player().window().stage(), emptyCorner);
    ASSERT_EQ(title_->screen(), "mainmenu") << lastActions();
}

void Monkey::expectNothingLeftOver()
{
    EXPECT_THAT(componentForms(), testing::IsEmpty()) << lastActions();
    for (const auto& box : title_->form().Controls()) {
        EXPECT_EQ(box->Visible(), box->Name() == host::stageBox) << box->Name() << lastActions();
        EXPECT_FALSE(box->hasCapture()) << box->Name() << lastActions();
        EXPECT_NE(box->MousePointer(), Cursor::Hourglass) << box->Name() << lastActions();
    }
}

/// This shows that the menu is alive, and takes the monkey to pages that it would seldom reach.
void Monkey::openAnyPage()
{
    title_->click("ChapBtn" + std::to_string(title_->find("ChapBtn3") ? 1 + below(3) : 1 + below(2)));
    ASSERT_EQ(title_->screen(), "chapterobjectives") << lastActions();
    const std::string jump = "[GotoLesson]" + title_->global(globals::chapterId) + "," +
                             std::to_string(1 + below(std::stoi(title_->global("PageCount"))));
    note(jump);
    title_->player().run(jump);
}

std::string Monkey::place()
{
    const std::string screen = title_->screen();
    return screen.empty() ? title_->global(globals::chapterId) + ":" + title_->global(globals::currentPage)
                          : screen;
}

void Monkey::note(const std::string& action)
{
    lastActions_.push_back((title_ ? place() + ": " : "") + action);
    if (lastActions_.size() > actionsRemembered)
        lastActions_.pop_front();
}

std::string Monkey::lastActions() const
{
    std::string text = "\nWith " + std::to_string(eventsLeft_) + " events to go, after:";
    for (const std::string& action : lastActions_)
        text += "\n  " + action;
    return text;
}

} // namespace nelvox::test
