#pragma once

#include "nelvox/platform/forms/qt/canvas_peer.h"
#include "nelvox/platform/forms/subclass.h"

#include <QImage>

#include <map>
#include <vector>

class QEventLoop;

namespace nelvox {

/// A form's top-level window. It turns what the window system reports into events and messages.
class FormPeer : public CanvasPeer {
public:
    struct Listener {
        MessageId message;
        WeakRef<ISubclass> object;
    };

    FormPeer(std::string windowName, FormOwner formOwner);

    [[nodiscard]] static FormPeer& of(const Form& form) { return static_cast<FormPeer&>(form.peer()); }

    [[nodiscard]] Rect bounds() const override;
    void setBounds(const Rect& bounds) override;
    [[nodiscard]] Point insideOffset() const override { return {}; }

    void show();
    void hide();
    void runModal(Form& over);

    void setOverlay(QImage image, double opacity);
    void setKeyColor(Color key);

    std::int32_t send(const WindowMessage& message);
    /// Sends a message that has no caller for a failure to go to; the answer is then 0.
    std::int32_t notify(const WindowMessage& message);

    const FormOwner owner;
    bool loaded = true;
    /// Set while `QueryUnload` is being raised.
    std::optional<UnloadRequest::Cause> unloadAskedBy;
    bool keyPreview = false;
    std::vector<std::shared_ptr<Window>> controls;
    /// The window that gets the form's keys.
    WeakRef<Window> focus;
    WindowProcedure procedure;
    std::vector<Listener> listeners;
    /// By name in small letters.
    std::map<std::string, std::int32_t> properties;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void applyBorder() override;
    void present(const QRegion& area) override;
    void paint(QPainter& painter, const QRegion& area) override;

    [[nodiscard]] Form& self() const { return static_cast<Form&>(window()); }
    [[nodiscard]] Size frameSize() const;
    [[nodiscard]] Qt::WindowFlags wantedFlags() const;
    void createWindow();
    bool handleWindowEvent(QEvent& event);
    void followActivation();
    void announceMove(const Rect& bounds);

    QEventLoop* modalLoop_ = nullptr;
    Point announcedOrigin_;
    bool active_ = false;
    bool activateRaised_ = false;
    std::optional<QImage> overlay_;
    double overlayOpacity_ = 1;
    std::optional<Color> keyColor_;
    bool keyShapeDue_ = false;
};

} // namespace nelvox
