#include "support/screenshot.h"

#include "nelvox/platform/forms/qt/window_peer.h"
#include "support/input.h"

#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cstring>
#include <stdexcept>

namespace nelvox::test {

PixelBuffer screenshot(Window& window)
{
    settle();
    const QWidget& widget = window.peer().widget();
    QWidget& form = *widget.window();
    if (!form.isVisible())
        throw std::logic_error("a screenshot of " + window.Name() + ", whose form is not showing");

    QImage seen(widget.size(), QImage::Format_BGR888);
    seen.fill(QColor(redOf(desktopColor), greenOf(desktopColor), blueOf(desktopColor)));
    {
        QPainter painter(&seen);
        painter.translate(-widget.mapTo(&form, QPoint()));
        if (!form.mask().isEmpty())
            painter.setClipRegion(form.mask());
        // The screen of the tests keeps no alpha channel.
        const bool translucent = form.testAttribute(Qt::WA_TranslucentBackground);
        painter.drawPixmap(0, 0,
                           translucent
                               ? form.grab()
                               : form.screen()->grabWindow(form.winId(), 0, 0, form.width(), form.height()));
    }

    PixelBuffer pixels({seen.width(), seen.height()});
    for (int y = 0; y < pixels.size().height; ++y)
        std::memcpy(pixels.view().row(y), seen.constScanLine(y), seen.width() * bytesPerPixel);
    return pixels;
}

Color shownColor(Window& window, Point at)
{
    const PixelBuffer seen = screenshot(window);
    if (!seen.view().bounds().contains(at))
        throw std::out_of_range("the point lies outside " + window.Name());
    return seen.view().colorAt(at);
}

void savePng(ConstPixelView pixels, const std::string& path)
{
    QImage image(pixels.size.width, pixels.size.height, QImage::Format_BGR888);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), pixels.row(y), image.width() * bytesPerPixel);
    if (!image.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

} // namespace nelvox::test
