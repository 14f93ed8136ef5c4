#pragma once

#include <stdexcept>
#include <utility>

#include "core/messages.h"

namespace quorvel {

// Stops one SDL build (a motion that cannot be generated, a refused file
// name): the message is shown, nothing is delivered, the program goes on.
class BuildError : public std::runtime_error {
public:
    explicit BuildError(Message message) : std::runtime_error(message.text), message_(std::move(message)) {}
    const Message& message() const { return message_; }

private:
    Message message_;
};

}  // namespace quorvel
