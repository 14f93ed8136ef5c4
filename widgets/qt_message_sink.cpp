/*
 * Turns core messages into modal Qt message boxes run with exec. Each box is owned by the window
 * Owner picks: the active visible window that is not itself a message box, else the last active
 * window the tracker reports if visible, else the parent set through SetParent, which may be null.
 */
#include "widgets/qt_message_sink.h"

#include <QApplication>
#include <QMessageBox>

#include "widgets/activation.h"

namespace quorvel {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    // MessageIcon::None, and any value the switch does not list, gets no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

QWidget* QtMessageSink::Owner() const {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && !qobject_cast<QMessageBox*>(active)) return active;
    QWidget* last = ActivationTracker::Instance().LastActiveWindow();
    if (last && last->isVisible()) return last;
    return parent_;
}

void QtMessageSink::Show(const Message& message) {
    QMessageBox box(IconOf(message.icon), QString::fromStdString(message.title), QString::fromStdString(message.text),
                    QMessageBox::Ok, Owner());
    box.exec();
}

bool QtMessageSink::Ask(const Message& question) {
    QMessageBox box(IconOf(question.icon), QString::fromStdString(question.title),
                    QString::fromStdString(question.text), QMessageBox::Yes | QMessageBox::No, Owner());
    // Any default other than No makes Yes the default button.
    box.setDefaultButton(question.defaultAnswer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace quorvel
