#include "nelvox/chrome/blank_form.h"

#include "nelvox/platform/system/desktop.h"

#include <utility>

namespace nelvox {

namespace {

/// A little window: a white sheet with a blue bar and edge.
AlphaImage dialogIcon(int side)
{
    const int unit = side / 16;
    const Rect window{unit, 2 * unit, 15 * unit, 14 * unit};
    const Rect sheet{2 * unit, 6 * unit, 14 * unit, 13 * unit};

    AlphaImage icon{{side, side}};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Color color = sheet.contains({x, y}) ? colors::white : rgb(36, 104, 200);
            const std::uint8_t alpha = window.contains({x, y}) ? 255 : 0;
            icon.bytes.insert(icon.bytes.end(), {blueOf(color), greenOf(color), redOf(color), alpha});
        }
    }
    return icon;
}

} // namespace

frmBlank::frmBlank() : Form("frmBlank", FormOwner::Component)
{
    setCaption("KDR Dialog");
    setIcon({dialogIcon(48), dialogIcon(32), dialogIcon(16)});
    setScaleMode(Unit::Pixels);
    setAutoRedraw(true);
    setKeyPreview(true);
    subscriptions_.add(Timer1.Tick, *this, &frmBlank::recordPosition);
    subscriptions_.add(Unload.subscribe([this] { Timer1.setEnabled(false); }));
}

void frmBlank::recordPosition()
{
    if (!libmgr || !libmgr->stage())
        return;

    const Point offset = pixelBounds().origin() - libmgr->mainForm().pixelBounds().origin();
    const std::string position =
        std::to_string(offset.x) + ',' + std::to_string(offset.y - libmgr->stage()->pixelBounds().top);
    if (std::exchange(lastPosition_, position) != position)
        setClipboardText(position);
}

} // namespace nelvox
