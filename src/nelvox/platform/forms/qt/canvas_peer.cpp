#include "nelvox/platform/forms/qt/canvas_peer.h"

#include "nelvox/platform/forms/qt/convert.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <bit>
#include <cstdlib>
#include <utility>

namespace nelvox {

namespace {

constexpr Color borderColor = rgb(100, 100, 100);

// Beyond this many pieces, presenting the box around them is cheaper than keeping them apart.
constexpr int maxSeparateAreas = 16;

std::unique_ptr<QWidget> plainWidget()
{
    if (!QApplication::instance())
        throw Error(ErrorCode::CannotCreateObject, "a window needs an Application");
    return std::make_unique<QWidget>();
}

QColor colorOf(Color color)
{
    return {redOf(color), greenOf(color), blueOf(color)};
}

QImage imageOf(ConstPixelView pixels)
{
    const bool bottomUp = pixels.stride < 0;
    // The toolkit is six times as fast at padding bytes that it takes for red, green, blue as at converting
    // ours, and padding is all that they need.
    static_assert(std::endian::native == std::endian::little);
    const QImage stored(pixels.row(bottomUp ? pixels.size.height - 1 : 0), pixels.size.width,
                        pixels.size.height, std::abs(pixels.stride), QImage::Format_RGB888);
    QImage padded = stored.convertToFormat(QImage::Format_RGBX8888);
    padded.reinterpretAsFormat(QImage::Format_RGB32);
    return std::move(padded).mirrored(false, bottomUp);
}

} // namespace

CanvasPeer::CanvasPeer(std::string windowName) : WindowPeer(std::move(windowName), plainWidget())
{
    context.textStyle.background.reset();
    context.setChangeListener([this](const Rect& area) { noteChange(area); });
    widget().setAttribute(Qt::WA_OpaquePaintEvent);
    widget().setAttribute(Qt::WA_NoSystemBackground);
    widget().installEventFilter(this);
}

void CanvasPeer::setBounds(const Rect& bounds)
{
    WindowPeer::setBounds(bounds);
    const Size outer = possibleSize(bounds.size());
    const Point edge = insideOffset();
    resizeInside(possibleSize({outer.width - 2 * edge.x, outer.height - 2 * edge.y}));
}

Point CanvasPeer::insideOffset() const
{
    return border_ == Border::Single ? Point{1, 1} : Point{};
}

void CanvasPeer::setBorder(Border border)
{
    if (std::exchange(border_, border) != border)
        applyBorder();
}

void CanvasPeer::applyBorder()
{
    for (const QWidget* child : widget().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Window* control = windowOf(child); control != &window())
            control->setPixelBounds(control->pixelBounds());
    }
    widget().update();
    setBounds(bounds());
}

void CanvasPeer::resizeInside(Size size)
{
    if (std::exchange(insideSize_, size) == size)
        return;

    const PixelBuffer before = context.setPixels(PixelBuffer(size));
    context.fill(context.bounds(), backColor);
    context.copy({}, before.view(), Rect::at({}, before.size()));

    raisePaintLater();
    canvas().Resize.raise();
}

void CanvasPeer::noteChange(const Rect& area)
{
    if (!autoRedraw) {
        present(toQt(area));
        return;
    }
    unpresented_ += toQt(area);
    if (unpresented_.rectCount() > maxSeparateAreas)
        unpresented_ = unpresented_.boundingRect();
}

void CanvasPeer::refresh()
{
    if (!unpresented_.isEmpty())
        present(std::exchange(unpresented_, {}));
    raisePaint();
}

void CanvasPeer::present(const QRegion& area)
{
    widget().update(area.translated(toQt(insideOffset())));
}

void CanvasPeer::raisePaint()
{
    paintDue_ = false;
    if (autoRedraw || inPaint_)
        return;
    const auto alive = window().keepAlive();
    const QScopedValueRollback painting(inPaint_, true);
    canvas().Paint.raise();
}

void CanvasPeer::raisePaintLater()
{
    if (!showing() || std::exchange(paintDue_, true))
        return;
    later([this] {
        if (paintDue_)
            raisePaint();
    });
}

void CanvasPeer::paint(QPainter& painter, const QRegion& area)
{
    const QPoint edge = toQt(insideOffset());
    const QRegion inside = area.translated(-edge) & toQt(context.bounds());
    for (const QRect& part : area - inside.translated(edge))
        painter.fillRect(part, colorOf(edge.isNull() ? backColor : borderColor));

    const bool scattered = inside.rectCount() > maxSeparateAreas;
    for (const QRect& part : scattered ? QRegion(inside.boundingRect()) : inside)
        painter.drawImage(part.topLeft() + edge, imageOf(context.pixels().part(fromQt(part))));
}

bool CanvasPeer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &widget())
        return false;

    // The pixels are always kept, so only a canvas that comes into view needs to be told.
    if (event->type() == QEvent::Show)
        raisePaintLater();
    if (event->type() != QEvent::Paint)
        return false;

    QPainter painter(&widget());
    paint(painter, static_cast<QPaintEvent*>(event)->region());
    return true;
}

} // namespace nelvox
