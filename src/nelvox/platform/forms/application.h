#pragma once

#include "nelvox/platform/graphics/geometry.h"

#include <functional>
#include <memory>
#include <string_view>

namespace nelvox {

/// The connection to the display. A host makes one before any window or text, and keeps it to the end;
/// a host that is a Qt Widgets application already needs none.
class Application {
public:
    /// Raises an error if there is no display.
    explicit Application(std::string_view name);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    /// Handles events until `quit`, and returns the code given to it. Closing windows does not end it.
    static int run();
    /// Also ends every modal run.
    static void quit(int exitCode = 0);
    /// Whether windows reach a screen that someone may look at, which the offscreen plug-in's do not.
    [[nodiscard]] static bool showsWindows();

private:
    struct Toolkit;
    std::unique_ptr<Toolkit> toolkit_;
};

/// Handles the events that are waiting, and returns.
void DoEvents();

/// Runs `task` from the event loop, once the event in hand is done with.
void callLater(std::function<void()> task);

/// The size of the primary screen in pixels.
[[nodiscard]] Size screenSize();

} // namespace nelvox
