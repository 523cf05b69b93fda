#pragma once

#include "nelvox/platform/forms/form.h"
#include "nelvox/platform/forms/timer.h"

#include <functional>
#include <memory>

namespace nelvox::test {

/// Plays the user's part in the next modal form. Make it before the call that shows the form:
///
///     const ModalScript user([](Form& dialog) { pressKey(dialog, keys::enter); });
///     EXPECT_EQ(dialog.ShowModal(), "OK");
///
/// The test fails if no modal form comes while the script lives, or if the steps leave the form showing
/// (it is then hidden, so that nothing hangs). Several scripts take modal forms in the order in which they
/// were made, and steps may make a script of their own for a form that they open.
class ModalScript {
public:
    explicit ModalScript(std::function<void(Form&)> steps);
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    ~ModalScript();

private:
    friend class ModalStandIn;
    struct State;
    std::unique_ptr<State> state_;
};

/// Plays the user's part in every modal form that no `ModalScript` waits for, also in those that its own
/// steps open. A form that the steps leave showing is hidden.
class ModalStandIn {
public:
    explicit ModalStandIn(std::function<void(Form&)> steps);

private:
    void playIfDue();

    std::function<void(Form&)> steps_;
    Timer poll_;
    Subscription polling_;
};

} // namespace nelvox::test
