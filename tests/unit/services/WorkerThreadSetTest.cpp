#include "services/WorkerThreadSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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

// The set may go with the last reference a job holds, on that job's own thread: its destructor
// must let that thread go (a thread cannot join itself) and the thread must then end.
std::atomic<bool> ownThreadEnded { false };

/** Set when its thread has ended, after everything the thread function ran. */
struct ThreadEndFlag
{
    ~ThreadEndFlag() { ownThreadEnded = true; }
};

TEST (WorkerThreadSet, ASetDestroyedOnItsOwnWorkerLetsThatThreadGo)
{
    struct Owner
    {
        explicit Owner (std::atomic<std::thread::id>* where) : destroyedOn { where } {}

        // Destroyed after the set (members go in reverse order): notes where the set went.
        struct DestroyedOn
        {
            std::atomic<std::thread::id>* where;
            ~DestroyedOn() { where->store (std::this_thread::get_id()); }
        } destroyedOn;
        WorkerThreadSet workers;
    };

    ownThreadEnded = false;
    std::atomic<std::thread::id> destroyedOn {};
    std::atomic<std::thread::id> workerId {};
    auto owner = std::make_shared<Owner> (&destroyedOn);
    auto* set = &owner->workers;
    ASSERT_TRUE (set->launch ([keep = owner, &workerId]
    {
        thread_local ThreadEndFlag endFlag;
        (void) endFlag;
        workerId = std::this_thread::get_id();
        while (keep.use_count() > 1)
            std::this_thread::yield();
    }));

    owner.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (! ownThreadEnded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    EXPECT_TRUE (ownThreadEnded) << "the worker that destroyed its set never ended";
    EXPECT_EQ (destroyedOn.load(), workerId.load()) << "the set was not destroyed on its own worker";
    EXPECT_NE (destroyedOn.load(), std::this_thread::get_id());
}
} // namespace worker_thread_set_test
