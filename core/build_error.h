#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "core/messages.h"

namespace quorvel {

// Stops one SDL build (a motion that cannot be generated, a refused file
// name): the message is shown, nothing is delivered, the program goes on.
class BuildError : public std::runtime_error {
public:
    explicit BuildError(Message message, std::string fileName = {})
        : std::runtime_error(message.text), message_(std::move(message)), fileName_(std::move(fileName)) {}
    const Message& message() const { return message_; }
    // The program folder's file the build stopped at, or "".
    const std::string& fileName() const { return fileName_; }

private:
    Message message_;
    std::string fileName_;
};

}  // namespace quorvel
