#pragma once

#include <string>

#include "core/long_work.h"

namespace quorvel {

// Runs long work on a thread of its own while the window that asked for it
// stays drawn. For its first moment (kQuietMilliseconds) the window only
// repaints; longer work shows a modal progress dialog ("progressDialog") over
// the active window, with a Cancel button when the work may be cancelled.
class ProgressDialogRunner : public LongWorkRunner {
public:
    static constexpr int kQuietMilliseconds = 100;

    bool Run(const std::string& what, bool cancellable, const std::function<void(WorkProgress&)>& work) override;
};

}  // namespace quorvel
