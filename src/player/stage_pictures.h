#pragma once

#include "player/display_manager.h"

#include "nelvox/core/commands.h"

namespace nelvox::player {

/// Handles the verbs that put a page's pictures on the stage and into the teach box.
class StagePictures final : public CommandHandler {
public:
    explicit StagePictures(DisplayManager& display) : display_(display) {}

    void RegisterCommands(CommandRegistry& registry);
    bool DoCommand(std::string_view cmd, const Variant& values) override;

private:
    void setImage(const Parameters& params);
    void addMedia(const Parameters& params);

    DisplayManager& display_;
};

} // namespace nelvox::player
