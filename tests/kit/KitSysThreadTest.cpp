// Kit threads: the procedure runs with its argument; waiting and destruction join.
#include "kit/KitSysThread.h"

#include <gtest/gtest.h>

#include <latch>

namespace KitSysThreadTests {

namespace {

struct Shared {
    // started tells the test that the thread has begun; go holds the procedure until the test
    // releases it, so isRunning is checked while it certainly still runs.
    std::latch started{1};
    std::latch go{1};
    int value = 0;
};

void procedure(void *arg) {
    Shared *shared = static_cast<Shared *>(arg);
    shared->started.count_down();
    shared->go.wait();
    shared->value = 42;
}

}  // namespace

TEST(KitSysThreadTest, RunsTheProcedureUntilItReturns) {
    Shared shared;
    KitSysThread thread(procedure, &shared, 2);
    shared.started.wait();
    EXPECT_TRUE(thread.isRunning());
    thread.setPriority(15);
    shared.go.count_down();
    thread.waitForCompletion();
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(shared.value, 42);
    // A second wait, after the thread has ended, returns without blocking.
    thread.waitForCompletion();
}

TEST(KitSysThreadTest, DestructionWaitsForTheProcedure) {
    Shared shared;
    {
        KitSysThread thread(procedure, &shared);
        // go is released before the block ends, and the destructor has to join before the check
        // below can see 42.
        shared.go.count_down();
    }
    EXPECT_EQ(shared.value, 42);
}

TEST(KitSysThreadTest, WithoutAProcedureOrAThreadNothingRuns) {
    struct Case {
        const char *name;
        KitSysThread::Procedure procedure;
        bool failStarts;
    };
    const Case cases[] = {
        {"no procedure", nullptr, false},
        {"no thread left", procedure, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shared shared;
        // go is released first so that a procedure which did run could not block; value staying 0
        // proves it never ran.
        shared.go.count_down();
        KitSysThread::failStartsForTesting(c.failStarts);
        {
            KitSysThread thread(c.procedure, &shared);
            // Failing starts are switched off straight after construction, so only this thread is
            // affected.
            KitSysThread::failStartsForTesting(false);
            EXPECT_FALSE(thread.isRunning());
            thread.waitForCompletion();
        }
        EXPECT_EQ(shared.value, 0);
    }
}

}  // namespace KitSysThreadTests
