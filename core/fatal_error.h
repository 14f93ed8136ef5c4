#pragma once

#include <functional>
#include <stdexcept>

#include "core/messages.h"

namespace quorvel {

// An unrecoverable data error. Whoever catches it shows the message and ends
// the process at once: no window's close handling runs, no settings are written.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(Message message);
    const Message& message() const { return message_; }

private:
    Message message_;
};

// Runs one user action. A FatalError ends it: its message is shown and false
// comes back, and the caller must end the process without further ado.
bool RunGuarded(MessageSink& messages, const std::function<void()>& action);

}  // namespace quorvel
