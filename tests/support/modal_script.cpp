#include "support/modal_script.h"

#include "nelvox/platform/forms/qt/window_peer.h"
#include "support/input.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace nelvox::test {

struct ModalScript::State {
    static inline std::vector<State*> waiting;
    static inline std::vector<WindowHandle> beingPlayed;

    std::function<void(Form&)> steps;
    Timer poll;
    Subscription polling;

    static Form* unplayedForm()
    {
        auto* form = dynamic_cast<Form*>(WindowPeer::windowOf(QApplication::activeModalWidget()));
        return form && std::ranges::count(beingPlayed, form->hwnd()) == 0 ? form : nullptr;
    }

    void playIfDue()
    {
        Form* form = unplayedForm();
        if (!form || waiting.front() != this)
            return;
        poll.setEnabled(false);
        std::erase(waiting, this);
        beingPlayed.push_back(form->hwnd());
        play(*form);
        beingPlayed.pop_back();
    }

    void play(Form& form) const
    {
        const auto alive = form.keepAlive();
        settle();
        try {
            steps(form);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the steps in the modal form failed: " << error.what();
        }
        settle();
        EXPECT_FALSE(form.Visible()) << "the steps left the modal form showing";
        form.Hide();
    }
};

ModalScript::ModalScript(std::function<void(Form&)> steps) : state_(std::make_unique<State>())
{
    state_->steps = std::move(steps);
    state_->polling = state_->poll.Tick.subscribe([this] { state_->playIfDue(); });
    state_->poll.setInterval(std::chrono::milliseconds(1));
    // One made by running steps is for the form that those steps open next.
    State::waiting.insert(State::beingPlayed.empty() ? State::waiting.end() : State::waiting.begin(),
                          state_.get());
}

ModalScript::~ModalScript()
{
    if (std::erase(State::waiting, state_.get()) != 0)
        ADD_FAILURE() << "no modal form was shown";
}

ModalStandIn::ModalStandIn(std::function<void(Form&)> steps)
    : steps_(std::move(steps)), polling_(poll_.Tick.subscribe([this] { playIfDue(); }))
{
    poll_.setInterval(std::chrono::milliseconds(1));
}

void ModalStandIn::playIfDue()
{
    // The toolkit's own context menus, of a scroll bar or a text box, wait for the user as well.
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();

    using Scripts = ModalScript::State;
    Form* form = Scripts::unplayedForm();
    if (!form || !Scripts::waiting.empty())
        return;

    const auto alive = form->keepAlive();
    // A timer does not tick again from inside its own tick.
    const ModalStandIn forInnerForms(steps_);
    Scripts::beingPlayed.push_back(form->hwnd());
    EXPECT_NO_THROW(steps_(*form));
    Scripts::beingPlayed.pop_back();
    form->Hide();
}

} // namespace nelvox::test
