/*
 * Maps the core's message icons onto QMessageBox icons and shows each message, or yes/no question,
 * as a modal box over parent_, blocking in exec() until the user closes it.
 */
#include "app/qt_message_sink.h"

#include <QMessageBox>

namespace quorvel {
namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        // None, and any value the switch does not list, falls through to NoIcon.
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtMessageSink::Show(const Message& message) {
    QMessageBox box(IconOf(message.icon), QString::fromStdString(message.title), QString::fromStdString(message.text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

bool QtMessageSink::Ask(const Message& question) {
    QMessageBox box(IconOf(question.icon), QString::fromStdString(question.title),
                    QString::fromStdString(question.text), QMessageBox::Yes | QMessageBox::No, parent_);
    // Any result other than Yes gives false.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace quorvel
