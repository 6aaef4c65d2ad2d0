#include "services/WorkerThreadSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace worker_thread_set_test
{
// The wait that the last processor of a plug-in runs before its code may be unloaded: it must
// not return while a worker thread still runs anything, its way out included.
std::atomic<int> threadsFullyEnded { 0 };

/** Lives until its thread ends, after the job has returned: the slow part of a thread's exit. */
struct SlowThreadExit
{
    ~SlowThreadExit()
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (150));
        ++threadsFullyEnded;
    }
};

void startSlowExit()
{
    thread_local SlowThreadExit exit;
    (void) exit;
}

TEST (WorkerThreadSet, TheWaitReturnsOnlyOnceEveryThreadHasEnded)
{
    threadsFullyEnded = 0;
    WorkerThreadSet set;
    std::atomic<int> jobsRun { 0 };

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (set.launch ([&]
        {
            startSlowExit();
            ++jobsRun;
        }));

    ASSERT_TRUE (set.waitForAll (10000));
    EXPECT_EQ (jobsRun.load(), 3);
    EXPECT_EQ (threadsFullyEnded.load(), 3) << "the wait returned while a thread was still on its way out";
    EXPECT_EQ (set.runningJobs(), 0);
}

TEST (WorkerThreadSet, AJobStillRunningAtTheTimeOutIsReportedAndJoinedLater)
{
    WorkerThreadSet set;
    std::atomic<bool> release { false };
    ASSERT_TRUE (set.launch ([&]
    {
        while (! release)
            std::this_thread::yield();
    }));

    EXPECT_FALSE (set.waitForAll (20));
    EXPECT_EQ (set.runningJobs(), 1);
    release = true;
    EXPECT_TRUE (set.waitForAll (10000));
}

// The set may go with the last reference a job holds, on that job's own thread.
TEST (WorkerThreadSet, ASetDestroyedOnItsOwnWorkerLetsThatThreadGo)
{
    struct Owner
    {
        WorkerThreadSet workers;
    };

    auto owner = std::make_shared<Owner>();
    std::atomic<bool> holdsLastReference { false };
    auto* set = &owner->workers;
    ASSERT_TRUE (set->launch ([keep = owner, &holdsLastReference]
    {
        while (keep.use_count() > 1)
            std::this_thread::yield();
        holdsLastReference = true;
    }));

    owner.reset();
    while (! holdsLastReference)
        std::this_thread::yield();
    // Nothing to assert beyond the absence of a crash or a hang: the job's captures, and with
    // them the set, go on the worker after its job has returned.
}
} // namespace worker_thread_set_test
