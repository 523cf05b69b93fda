#include "nelvox/platform/forms/message_box.h"

#include "nelvox/platform/forms/qt/convert.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <iostream>
#include <utility>

namespace nelvox {

namespace {

std::function<void(const PlainMessage&)> standIn;

void showInWindow(const PlainMessage& message)
{
    QMessageBox box(message.icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    toQt(message.title), {}, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(toQt(message.text));
    if (message.closesAfter.count() > 0)
        QTimer::singleShot(message.closesAfter, &box, &QMessageBox::reject);
    // Kept over the active form without being its child, since that form may be destroyed meanwhile.
    if (const QWidget* active = QApplication::activeWindow()) {
        box.createWinId();
        box.windowHandle()->setTransientParent(active->windowHandle());
    }
    box.exec();
}

} // namespace

void MsgBox(const PlainMessage& message)
{
    if (const auto show = standIn)
        show(message);
    else if (QApplication::instance())
        showInWindow(message);
    else
        std::cerr << message.title << ": " << message.text << '\n';
}

void replaceMsgBox(std::function<void(const PlainMessage&)> show)
{
    standIn = std::move(show);
}

} // namespace nelvox
