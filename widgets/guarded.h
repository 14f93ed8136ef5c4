#pragma once

#include <functional>

#include "core/messages.h"

namespace quorvel {

// Runs one event handler. A fatal data error shows its message and ends the
// process at once: no window's close handling runs, no settings are written.
void Guarded(MessageSink& messages, const std::function<void()>& handler);

}  // namespace quorvel
