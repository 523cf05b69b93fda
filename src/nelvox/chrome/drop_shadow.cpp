#include "nelvox/chrome/drop_shadow.h"

#include "nelvox/core/trace.h"
#include "nelvox/platform/automation/text.h"

#include <array>

namespace nelvox {

namespace {

constexpr std::uint8_t shadowOpacity = 96;
constexpr int opaque = 255;
constexpr std::array followedMessages{MessageId::Destroy, MessageId::Moving, MessageId::Sizing,
                                      MessageId::Size};

/// Fades in at the top, and out towards the right.
int rightStripAlpha(Size strip, Point at)
{
    const int strength = at.y < strip.width ? (at.y + 1) * opaque / strip.width : opaque;
    return (strip.width - at.x) * strength / strip.width;
}

/// Fades in at both ends, and out towards the bottom.
int bottomStripAlpha(Size strip, Point at)
{
    const int fromEnd = at.x < strip.height ? at.x : std::min(strip.width - at.x, strip.height);
    return fromEnd * opaque / strip.height * (strip.height - 1 - at.y) / strip.height;
}

} // namespace

fDropShadow::fDropShadow()
    : Form("fDropShadow"), unloading_(QueryUnload.subscribe([this](const UnloadRequest&) {
          setOverlayImage({}, shadowOpacity);
          DetachMessages();
      }))
{}

void fDropShadow::load()
{
    ShowShadow(Shadow->screenBounds(), Picture::Recreate);
    Show();
    AttachMessages();
}

void fDropShadow::Redraw()
{
    ShowShadow(Shadow->screenBounds().translated(Shadow->parent()->pixelBounds().origin()),
               Picture::Recreate);
}

void fDropShadow::ShowShadow(const Rect& target, Picture picture)
{
    const int size = roundToPixels(ShadowSize);
    const bool right = ShadowType == ShadowEdge::Right;
    const Rect place = right ? Rect::at({target.right, target.top + size}, {size, target.height()})
                             : Rect::at({target.left + size, target.bottom}, {target.width(), size});
    // The corner belongs to the bottom strip.
    if (picture == Picture::Recreate)
        setOverlayImage(FillShadow({place.width(), place.height() - (right ? size : 0)}), shadowOpacity);
    setPixelBounds(place);
}

AlphaImage fDropShadow::FillShadow(Size size) const
{
    if (size.empty() || std::int64_t{size.width} * size.height > PixelBuffer::maxPixelCount)
        return {};

    const auto alphaAt = ShadowType == ShadowEdge::Right ? rightStripAlpha : bottomStripAlpha;
    AlphaImage strip{size};
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            strip.bytes.insert(strip.bytes.end(),
                               {0, 0, 0, static_cast<std::uint8_t>(alphaAt(size, {x, y}))});
    }
    return strip;
}

void fDropShadow::AttachMessages()
{
    DetachMessages();
    attached_ = Shadow ? Shadow->hwnd() : 0;
    for (const MessageId message : followedMessages)
        AttachMessage(*this, attached_, message);
}

void fDropShadow::DetachMessages()
{
    for (const MessageId message : followedMessages)
        DetachMessage(*this, attached_, message);
    attached_ = 0;
}

std::int32_t fDropShadow::WindowProc(WindowHandle /*hWnd*/, const WindowMessage& message)
{
    Trace("ISubClass_WindowProc", hexText(static_cast<unsigned>(message.uMsg)));
    if (message.uMsg == MessageId::Destroy) {
        DetachMessages();
    } else if (message.uMsg == MessageId::Size) {
        ShowShadow(Shadow->screenBounds(), Picture::Recreate);
    } else if (message.uMsg == MessageId::Moving || message.uMsg == MessageId::Sizing) {
        if (Shadow->hwnd() != attached_)
            ShowShadow(Shadow->screenBounds(), Picture::Keep);
        else
            ShowShadow(message.bounds, message.uMsg == MessageId::Sizing ? Picture::Recreate : Picture::Keep);
    }
    return 0;
}

} // namespace nelvox
