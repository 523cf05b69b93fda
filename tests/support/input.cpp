#include "support/input.h"

#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/forms/qt/convert.h"
#include "nelvox/platform/forms/qt/key_codes.h"
#include "nelvox/platform/forms/qt/window_peer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <optional>
#include <stdexcept>
#include <thread>

namespace nelvox::test {

namespace {

Qt::KeyboardModifiers toolkitModifiers(Modifiers held)
{
    return Qt::KeyboardModifiers()
        .setFlag(Qt::ShiftModifier, held.shift)
        .setFlag(Qt::ControlModifier, held.ctrl)
        .setFlag(Qt::AltModifier, held.alt);
}

QWindow& topLevelOf(Window& window)
{
    settle();
    const QWidget* form = window.peer().widget().window();
    if (!form->isVisible())
        throw std::logic_error("input for " + window.Name() + ", whose form is not showing");
    return *form->windowHandle();
}

/// The pointer at one place on the screen. What it does there may destroy the window that it is over.
class Pointer {
public:
    Pointer(Window& window, Point at, Modifiers modifiers = {})
        : form_(&topLevelOf(window)), onScreen_(toQt(window.peer().insideOnScreen() + at)),
          modifiers_(toolkitModifiers(modifiers))
    {}

    void move(Point by = {})
    {
        onScreen_ += toQt(by);
        send(QEvent::MouseMove, Qt::NoButton);
    }

    void arrive()
    {
        if (lastForm != form_ || lastPlace != onScreen_)
            move();
    }

    void press(MouseButton button, int pause = longPause)
    {
        clock += pause;
        held.setFlag(toolkitButton(button));
        send(QEvent::MouseButtonPress, toolkitButton(button));
    }

    void release(MouseButton button)
    {
        held.setFlag(toolkitButton(button), false);
        send(QEvent::MouseButtonRelease, toolkitButton(button));
    }

    static void forget() { lastForm.clear(); }

private:
    /// In milliseconds; too long for two presses to make a double click.
    static constexpr int longPause = 2000;

    static Qt::MouseButton toolkitButton(MouseButton button) { return static_cast<Qt::MouseButton>(button); }

    void send(QEvent::Type type, Qt::MouseButton button)
    {
        lastForm = form_;
        lastPlace = onScreen_;
        // QTest's own functions take the corner of a window to mean its centre.
        if (form_) {
            qt_handleMouseEvent(form_, form_->mapFromGlobal(onScreen_), onScreen_, held, button, type,
                                modifiers_, ++clock);
        }
        settle();
    }

    static inline QPointer<QWindow> lastForm;
    static inline QPoint lastPlace;
    static inline Qt::MouseButtons held;
    static inline int clock = 0;

    QPointer<QWindow> form_;
    QPoint onScreen_;
    Qt::KeyboardModifiers modifiers_;
};

int toolkitKey(int keyCode)
{
    for (const auto& [first, last] :
         {std::pair<int, int>{'0', '9'}, {' ', '`'}, {Qt::Key_Escape, Qt::Key_Menu}}) {
        for (int key = first; key <= last; ++key) {
            if (virtualKeyCode(key, {}) == keyCode)
                return key;
        }
    }
    throw std::logic_error("no key has the code " + std::to_string(keyCode));
}

QString textOfKey(int key, Modifiers modifiers)
{
    if (key == Qt::Key_Return)
        return "\r";
    if (key > '~' || modifiers.ctrl)
        return {};
    return modifiers.shift ? QChar(key) : QChar(key).toLower();
}

void strike(const QPointer<QWindow>& form, int key, const QString& text, Modifiers modifiers)
{
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (form)
            qt_handleKeyEvent(form, type, key, toolkitModifiers(modifiers), text);
        settle();
    }
}

} // namespace

void moveMouse(Window& window, Point at, Modifiers modifiers)
{
    Pointer(window, at, modifiers).move();
}

void leaveWindow(Window& window)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&topLevelOf(window), &leave);
    Pointer::forget();
    settle();
}

void press(Window& window, Point at, MouseButton button, Modifiers modifiers)
{
    Pointer pointer(window, at, modifiers);
    pointer.arrive();
    pointer.press(button);
}

void release(Window& window, Point at, MouseButton button, Modifiers modifiers)
{
    Pointer pointer(window, at, modifiers);
    pointer.arrive();
    pointer.release(button);
}

void click(Window& window, Point at, MouseButton button, Modifiers modifiers)
{
    Pointer pointer(window, at, modifiers);
    pointer.arrive();
    pointer.press(button);
    pointer.release(button);
}

void doubleClick(Window& window, Point at)
{
    Pointer pointer(window, at);
    pointer.arrive();
    pointer.press(MouseButton::Left);
    pointer.release(MouseButton::Left);
    pointer.press(MouseButton::Left, 0);
    pointer.release(MouseButton::Left);
}

void drag(Window& window, Point from, Point distance)
{
    Pointer pointer(window, from);
    pointer.arrive();
    pointer.press(MouseButton::Left);
    const Point half{distance.x / 2, distance.y / 2};
    pointer.move(half);
    pointer.move(distance - half);
    pointer.release(MouseButton::Left);
}

void pressKey(Window& window, int keyCode, Modifiers modifiers)
{
    const int key = toolkitKey(keyCode);
    strike(&topLevelOf(window), key, textOfKey(key, modifiers), modifiers);
}

void typeText(Window& window, std::string_view text)
{
    const QPointer<QWindow> form = &topLevelOf(window);
    while (!text.empty()) {
        const char32_t character = takeCharacter(text);
        strike(form, static_cast<int>(QChar::toUpper(character)), QString::fromUcs4(&character, 1),
               {.shift = QChar::isUpper(character)});
    }
}

void closeWindow(Form& form)
{
    QCloseEvent close;
    QApplication::sendEvent(&topLevelOf(form), &close);
    settle();
}

void activate(Form& form)
{
    topLevelOf(form).requestActivate();
    settle();
}

void settle()
{
    // Enough for the longest chain: a window is exposed, is activated, hears of it, draws and is painted.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (settle(); !condition(); settle()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace nelvox::test
