#pragma once

#include <future>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace quorvel {

// Where a thread just made starts. Left to itself, Linux may queue it behind
// the thread that made it, on the same core, until that one waits: work
// meant to run beside the caller then runs after it. So, where the system
// lets a program choose, the new thread is moved to one of the caller's
// other cores before it starts, and once it runs it may run on any of them
// again. Elsewhere, and with a single core, the system places it.
class CorePlacement {
public:
    // The cores the calling thread may run on.
    CorePlacement();
    // Moves a thread that has not started yet to one of those cores but the caller's.
    void MoveAwayFromCaller(std::thread::native_handle_type thread) const;
    // Called by the moved thread first: it may run on all of them again.
    void LetRunOnAll() const;

private:
#if defined(__linux__)
    cpu_set_t cores_;
    bool several_ = false;
#endif
};

// Work done on a thread of its own, started beside the caller's, while the
// caller goes on; Get waits for its result (or rethrows what it threw). The
// thread is joined when the work is dropped.
template <typename Result>
class SideWork {
public:
    SideWork() = default;

    template <typename Work>
    explicit SideWork(Work work) {
        std::packaged_task<Result()> task(std::move(work));
        result_ = task.get_future();
        const CorePlacement placement;
        std::promise<void> moved;
        thread_ = std::jthread([task = std::move(task), placement, moved = moved.get_future()]() mutable {
            // Not before it was moved, or the move would hold for good.
            moved.wait();
            placement.LetRunOnAll();
            task();
        });
        placement.MoveAwayFromCaller(thread_.native_handle());
        moved.set_value();
    }

    // Whether a result is still to be taken.
    bool Pending() const { return result_.valid(); }
    Result Get() { return result_.get(); }

private:
    std::future<Result> result_;
    // Joined before the result it fills is dropped.
    std::jthread thread_;
};

}  // namespace quorvel
