/*
 * Builds FatalError with its message text as what(). RunGuarded turns a FatalError thrown by the
 * action into a shown message and a false result; any other exception passes through.
 */
#include "core/fatal_error.h"

#include <utility>

namespace quorvel {

FatalError::FatalError(Message message) : std::runtime_error(message.text), message_(std::move(message)) {}

bool RunGuarded(MessageSink& messages, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const FatalError& error) {
        messages.Show(error.message());
        return false;
    }
}

}  // namespace quorvel
