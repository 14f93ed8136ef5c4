#include "core/side_work.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace quorvel {
namespace {

TEST(SideWork, GivesTheWorksResultOrRethrowsWhatItThrew) {
    SideWork<std::string> made([] { return std::string("records"); });
    ASSERT_TRUE(made.Pending());
    EXPECT_EQ(made.Get(), "records");
    EXPECT_FALSE(made.Pending());

    SideWork<int> failed([]() -> int { throw std::runtime_error("disk error"); });
    EXPECT_THROW(
        {
            try {
                failed.Get();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "disk error");
                throw;
            }
        },
        std::runtime_error);
}

TEST(SideWork, ADroppedWorkIsWaitedFor) {
    bool done = false;
    {
        SideWork<int> dropped([&] { return done = true, 0; });
    }
    EXPECT_TRUE(done);
}

#if defined(__linux__)

struct Placed {
    int core = -1;
    cpu_set_t cores{};
};

Placed PlacementHere() {
    Placed placed;
    placed.core = sched_getcpu();
    CPU_ZERO(&placed.cores);
    sched_getaffinity(0, sizeof placed.cores, &placed.cores);
    return placed;
}

// The thread starts on another of the caller's cores, not queued behind the
// caller, and is not held there: it may run on all of them.
TEST(SideWork, StartsOnAnotherOfTheCallersCoresAndMayThenRunOnAll) {
    const Placed caller = PlacementHere();
    if (CPU_COUNT(&caller.cores) < 2) GTEST_SKIP() << "a single core to run on";
    // A busy machine may move the caller itself while the thread is made: then look again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int callerCore = sched_getcpu();
        SideWork<Placed> work(PlacementHere);
        if (sched_getcpu() != callerCore) continue;
        const Placed side = work.Get();
        EXPECT_NE(side.core, callerCore);
        EXPECT_TRUE(CPU_EQUAL(&side.cores, &caller.cores));
        return;
    }
    GTEST_SKIP() << "the caller kept moving between cores";
}

// With one core to run on, the work runs there.
TEST(SideWork, RunsOnTheCallersOnlyCore) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    SideWork<Placed> work(PlacementHere);
    const Placed side = work.Get();
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_TRUE(CPU_EQUAL(&side.cores, &one));
    EXPECT_TRUE(CPU_ISSET(side.core, &one));
}

#endif

}  // namespace
}  // namespace quorvel
