#pragma once

#include "nelvox/platform/forms/canvas.h"

#include <string_view>

// What widgets know about the surfaces that they draw on.
namespace nelvox {

/// A canvas's `Tag` while its container redraws every widget and will refresh it once at the end.
inline constexpr std::string_view fullRedrawTag = "FullRedraw";

/// Null for a bitmap.
[[nodiscard]] Canvas* asCanvas(Surface& surface);
/// Raises `NoSuchMember` for a bitmap.
[[nodiscard]] Canvas& requireCanvas(Surface& surface);

/// The stage in place of the host's offscreen box; any other surface as it is.
[[nodiscard]] Surface& visibleCounterpart(Surface& surface);

/// Shows what was drawn on a canvas that keeps a persistent image.
void refreshIfPersistent(Surface& surface);

void showHandCursor(Window& window);
void showDefaultCursor(Window& window);

/// Shows the hourglass over a window for as long as it lives, and then the default cursor.
class Hourglass {
public:
    explicit Hourglass(Window& window);
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
    ~Hourglass();

private:
    WeakRef<Window> window_;
};

/// Where a widget drew last, for when its look changes between two compositions.
class LastSurface {
public:
    void remember(Surface& surface) { surface_ = surface; }
    void reset() { surface_.reset(); }

    /// Null if there was none, or it is gone.
    [[nodiscard]] Surface* get() const { return surface_.get(); }
    /// Also null if it was a bitmap.
    [[nodiscard]] Canvas* canvas() const { return dynamic_cast<Canvas*>(get()); }

    /// The surface to redraw on. A widget that was composed off screen moves over to the stage for good.
    [[nodiscard]] Surface* forRedraw();

    /// `refreshIfPersistent`, if there is a surface.
    void refresh() const;

private:
    WeakRef<Surface> surface_;
};

} // namespace nelvox
