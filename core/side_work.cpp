/*
 * Records the cores the creating thread may use; with more than one, a new thread is pinned to all
 * of them but the creator's current core, then widens back to all. Off Linux every call does
 * nothing.
 */
#include "core/side_work.h"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace quorvel {

#if defined(__linux__)

CorePlacement::CorePlacement() {
    CPU_ZERO(&cores_);
    several_ = sched_getaffinity(0, sizeof cores_, &cores_) == 0 && CPU_COUNT(&cores_) > 1;
}

void CorePlacement::MoveAwayFromCaller(std::thread::native_handle_type thread) const {
    if (!several_) return;
    cpu_set_t others = cores_;
    const int current = sched_getcpu();
    // A failed lookup returns -1, leaving every core allowed.
    if (current >= 0) CPU_CLR(current, &others);
    // An empty set would be refused, so the thread then keeps its default placement.
    if (CPU_COUNT(&others) > 0) pthread_setaffinity_np(thread, sizeof others, &others);
}

void CorePlacement::LetRunOnAll() const {
    if (several_) pthread_setaffinity_np(pthread_self(), sizeof cores_, &cores_);
}

#else

CorePlacement::CorePlacement() = default;
void CorePlacement::MoveAwayFromCaller(std::thread::native_handle_type) const {}
void CorePlacement::LetRunOnAll() const {}

#endif

}  // namespace quorvel
