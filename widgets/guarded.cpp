/*
 * Ends the process at once when RunGuarded reports a failed handler.
 */
#include "widgets/guarded.h"

#include <cstdlib>

#include "core/fatal_error.h"

namespace quorvel {

void Guarded(MessageSink& messages, const std::function<void()>& handler) {
    if (!RunGuarded(messages, handler)) std::_Exit(EXIT_FAILURE);
}

}  // namespace quorvel
