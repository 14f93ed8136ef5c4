#pragma once

#include <QPointer>
#include <QWidget>

#include "core/messages.h"

namespace quorvel {

// Shows the core's messages as modal message boxes.
class QtMessageSink : public MessageSink {
public:
    void Show(const Message& message) override;
    bool Ask(const Message& question) override;
    // The window the boxes are centred over; none centres them on the screen.
    void SetParent(QWidget* parent) { parent_ = parent; }

private:
    QPointer<QWidget> parent_;
};

}  // namespace quorvel
