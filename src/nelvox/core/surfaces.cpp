#include "nelvox/core/surfaces.h"

#include "nelvox/core/host_services.h"
#include "nelvox/platform/forms/form.h"

namespace nelvox {

Canvas* asCanvas(Surface& surface)
{
    return dynamic_cast<Canvas*>(&surface);
}

Canvas& requireCanvas(Surface& surface)
{
    if (Canvas* canvas = asCanvas(surface))
        return *canvas;
    throw Error(ErrorCode::NoSuchMember, "a bitmap is not a window");
}

Surface& visibleCounterpart(Surface& surface)
{
    const Canvas* canvas = asCanvas(surface);
    if (!canvas || canvas->Name() != host::offscreenBox)
        return surface;
    return canvas->parent()->control<PictureBox>(host::stageBox);
}

void refreshIfPersistent(Surface& surface)
{
    if (Canvas* canvas = asCanvas(surface); canvas && canvas->AutoRedraw())
        canvas->Refresh();
}

void showHandCursor(Window& window)
{
    window.setMouseIcon(CursorResource::Hand);
    window.setMousePointer(Cursor::Custom);
}

void showDefaultCursor(Window& window)
{
    window.setMousePointer(Cursor::Default);
}

Hourglass::Hourglass(Window& window) : window_(window)
{
    window.setMousePointer(Cursor::Hourglass);
}

Hourglass::~Hourglass()
{
    if (Window* window = window_.get())
        showDefaultCursor(*window);
}

Surface* LastSurface::forRedraw()
{
    if (surface_)
        skipOnError([this] { surface_ = visibleCounterpart(*surface_); });
    return get();
}

void LastSurface::refresh() const
{
    if (surface_)
        refreshIfPersistent(*surface_);
}

} // namespace nelvox
