#pragma once

#include "nelvox/platform/forms/form.h"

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
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace nelvox::test
