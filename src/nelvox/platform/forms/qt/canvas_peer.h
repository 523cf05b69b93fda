#pragma once

#include "nelvox/platform/forms/qt/window_peer.h"

#include <QRegion>

class QPainter;

namespace nelvox {

/// Keeps a canvas's pixels, and presents those that change.
class CanvasPeer : public WindowPeer {
public:
    explicit CanvasPeer(std::string windowName);

    [[nodiscard]] static CanvasPeer& of(const Canvas& canvas)
    {
        return static_cast<CanvasPeer&>(canvas.peer());
    }

    void setBounds(const Rect& bounds) override;
    [[nodiscard]] Point insideOffset() const override;
    [[nodiscard]] Size insideSize() const { return insideSize_; }

    [[nodiscard]] Border border() const { return border_; }
    void setBorder(Border border);

    void refresh();

    DeviceContext context;
    Unit scaleMode = Unit::Twips;
    Color backColor = rgb(240, 240, 240);
    bool autoRedraw = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Fits the pixels to the size and, if that is a change, raises `Resize`.
    void resizeInside(Size size);

    virtual void applyBorder();
    /// Has `area` of the inside painted when the event loop is next reached.
    virtual void present(const QRegion& area);
    virtual void paint(QPainter& painter, const QRegion& area);

private:
    [[nodiscard]] Canvas& canvas() const { return static_cast<Canvas&>(window()); }
    void noteChange(const Rect& area);
    void raisePaint();
    void raisePaintLater();

    Size insideSize_;
    Border border_ = Border::None;
    QRegion unpresented_;
    bool paintDue_ = false;
    bool inPaint_ = false;
};

} // namespace nelvox
