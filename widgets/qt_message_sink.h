#pragma once

#include <QPointer>
#include <QWidget>

#include "core/messages.h"

namespace quorvel {

// Shows the core's messages as modal message boxes over the program window
// the user is working in, so the focus comes back to it afterwards.
class QtMessageSink : public MessageSink {
public:
    void Show(const Message& message) override;
    bool Ask(const Message& question) override;
    // The window the boxes stand over when no program window is active.
    void SetParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* Owner() const;

    QPointer<QWidget> parent_;
};

}  // namespace quorvel
