#pragma once

#include "nelvox/core/engine_services.h"

#include <memory>

namespace nelvox::player {

/// The main form, with the picture boxes that the engine looks for. Its pop-up boxes lie inside the stage,
/// so a title's positions are stage pixels with or without a title bar above it.
class MainWindow {
public:
    explicit MainWindow(Size stageSize);

    [[nodiscard]] Form& form() const { return *form_; }
    [[nodiscard]] PictureBox& box(std::string_view name) const { return form_->control<PictureBox>(name); }
    [[nodiscard]] PictureBox& stage() const { return box(host::stageBox); }
    [[nodiscard]] PictureBox& offscreen() const { return box(host::offscreenBox); }

    /// Gives the window the title's name and icon, puts it where the learner left it, and shows it.
    void show(EngineServices& engine);

    void minimize() { form_->setWindowState(FormState::Minimized); }

    /// Hides the menus and a hot word's definition. Answers whether any was open.
    bool closeMenus();

private:
    void dress(const EngineServices& engine);
    void place(EngineServices& engine);

    std::shared_ptr<Form> form_;
};

} // namespace nelvox::player
