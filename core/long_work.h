#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace quorvel {

// How far a piece of long work got, and whether the user asked it to stop.
// The work and the window that waits for it touch it from two threads.
class WorkProgress {
public:
    // done of total steps; the work calls it as often as it likes.
    void Report(std::size_t done, std::size_t total) {
        if (total > 0) perMille_ = static_cast<int>(done * 1000 / total);
    }
    int PerMille() const { return perMille_; }

    void Cancel() { cancelled_ = true; }
    // Work that may be cancelled looks here now and then and stops early.
    bool Cancelled() const { return cancelled_; }

private:
    std::atomic<int> perMille_{0};
    std::atomic<bool> cancelled_{false};
};

// Runs work that can outlast a moment with a large library (a library
// reload, reading an SDL back). The program's windows run it off their own
// thread and show its progress, with a way to cancel it when cancellable;
// anything else runs it in place. False when the user cancelled it. An
// exception the work throws comes out of Run.
class LongWorkRunner {
public:
    virtual ~LongWorkRunner() = default;
    virtual bool Run(const std::string& what, bool cancellable, const std::function<void(WorkProgress&)>& work) = 0;
};

// runner's Run, or the work run in place when there is no runner.
inline bool RunLongWork(LongWorkRunner* runner, const std::string& what, bool cancellable,
                        const std::function<void(WorkProgress&)>& work) {
    if (runner) return runner->Run(what, cancellable, work);
    WorkProgress progress;
    work(progress);
    return true;
}

}  // namespace quorvel
