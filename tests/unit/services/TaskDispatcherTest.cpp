#include <gtest/gtest.h>

#include "services/LargeStackThread.h"
#include "services/TaskManager.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace task_dispatcher_test
{
using namespace std::chrono_literals;

bool waitFor (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return condition();
        juce::Thread::sleep (1);
    }
    return true;
}

// Touches every page of a large frame, so an undersized stack faults instead of passing.
__attribute__ ((noinline)) size_t useStack (size_t bytes)
{
    auto* frame = static_cast<volatile char*> (alloca (bytes));
    for (size_t i = 0; i < bytes; i += 4096)
        frame[i] = (char) i;
    return bytes;
}

TEST (LargeStackThread, RunsABodyThatNeedsSixteenMebibytesOfStack)
{
    pthread_t thread;
    std::atomic<size_t> used { 0 };
    ASSERT_TRUE (LargeStackThread::create (thread, [&] { used = useStack (16u << 20); }, 32u << 20));
    pthread_join (thread, nullptr);
    EXPECT_EQ (used.load(), 16u << 20);
}

TEST (LargeStackThread, RefusedStackSizeReturnsFalseWithoutRunningTheBody)
{
    pthread_t thread;
    auto capture = std::make_shared<int> (0);
    std::atomic<bool> ran { false };

    EXPECT_FALSE (LargeStackThread::create (thread, [&ran, capture] { ran = true; }, 1));
    EXPECT_FALSE (ran.load());
    EXPECT_EQ (capture.use_count(), 1) << "the body and its captures are freed on failure";
}

TEST (TaskDispatcher, RunsQueuedTasksAndSurvivesAThrowingOne)
{
    TaskDispatcher dispatcher ("Test", 1);
    std::atomic<int> ran { 0 };

    dispatcher.queueTask ([] { throw std::runtime_error ("boom"); });
    dispatcher.queueTask ([&] { ++ran; });
    EXPECT_TRUE (waitFor ([&] { return ran.load() == 1; }));
}

TEST (TaskDispatcher, ZeroOrNegativeThreadCountGetsOneThread)
{
    EXPECT_EQ (TaskDispatcher ("Zero", 0).getNumThreads(), 1);
    EXPECT_EQ (TaskDispatcher ("Negative", -3).getNumThreads(), 1);
    EXPECT_EQ (TaskDispatcher ("Four", 4).getNumThreads(), 4);
}

TEST (TaskDispatcher, CancelDropsWaitingTasksAndLetsTheRunningOneFinish)
{
    TaskDispatcher dispatcher ("Test", 1);
    std::atomic<bool> started { false }, release { false }, finished { false }, waitingRan { false };
    auto capture = std::make_shared<int> (0);

    dispatcher.queueTask ([&] {
        started = true;
        while (! release)
            juce::Thread::sleep (1);
        finished = true;
    });
    ASSERT_TRUE (waitFor ([&] { return started.load(); }));

    dispatcher.queueTask ([&waitingRan, capture] { waitingRan = true; });
    EXPECT_EQ (capture.use_count(), 2);

    std::thread releaser ([&] { juce::Thread::sleep (50); release = true; });
    dispatcher.cancelAllTasks();
    releaser.join();

    EXPECT_TRUE (finished.load()) << "cancel waits for the running task";
    juce::Thread::sleep (20);
    EXPECT_FALSE (waitingRan.load());
    EXPECT_EQ (capture.use_count(), 1) << "a cancelled task's captures are released";
}

TEST (TaskDispatcher, TaskQueuedBeforeACancelRunsNothingEvenIfStartedAfterIt)
{
    TaskDispatcher dispatcher ("Test", 1);
    std::atomic<bool> started { false }, release { false }, lateRan { false };

    dispatcher.queueTask ([&] { started = true; while (! release) juce::Thread::sleep (1); });
    ASSERT_TRUE (waitFor ([&] { return started.load(); }));
    dispatcher.queueTask ([&] { lateRan = true; });

    // The first task holds the only pool thread past the cancel's two-second wait, so the
    // cancel returns while it still runs; only then is it let go.
    dispatcher.cancelAllTasks();
    release = true;

    std::atomic<bool> afterRan { false };
    dispatcher.queueTask ([&] { afterRan = true; });
    EXPECT_TRUE (waitFor ([&] { return afterRan.load(); }));
    EXPECT_FALSE (lateRan.load());
}

// A task that ignores its stop check: it runs until the test lets it go. Its flags are shared,
// so a worker left running with it never reads freed memory.
struct StubbornTask
{
    struct Flags
    {
        std::atomic<bool> started { false }, release { false }, finished { false };
    };
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();

    void operator()() const
    {
        flags->started = true;
        while (! flags->release)
            juce::Thread::sleep (1);
        flags->finished = true;
    }
};

// Runs a close on a thread of its own and says whether it returned while the stubborn task
// still ran. The task is let go afterwards in any case, and must then run to its end: its
// worker is left alone, never cut off (which would take the whole process and its host down).
bool closeReturnsWhileTheTaskRuns (const std::function<void()>& close, const StubbornTask& task)
{
    std::atomic<bool> closed { false };
    std::thread closer ([&] { close(); closed = true; });

    // Far past the dispatcher's stop wait: only a close that waits for the task itself misses it.
    const bool returned = waitFor ([&] { return closed.load(); }, 30000);
    const bool taskStillRan = ! task.flags->finished;

    task.flags->release = true;
    closer.join();
    EXPECT_TRUE (waitFor ([&] { return task.flags->finished.load(); })) << "the task left running ends normally";
    return returned && taskStillRan;
}

TEST (TaskDispatcher, DestructionDoesNotWaitForATaskThatIgnoresItsStopCheck)
{
    auto dispatcher = std::make_unique<TaskDispatcher> ("Test", 3);
    StubbornTask task;
    dispatcher->queueTask (task);
    ASSERT_TRUE (waitFor ([&] { return task.flags->started.load(); }));

    EXPECT_TRUE (closeReturnsWhileTheTaskRuns ([&] { dispatcher.reset(); }, task)) << "destruction waited for the task";
}

// Destruction asks running tasks to stop and waits for those that watch the check, so their
// captures are gone when it returns.
TEST (TaskDispatcher, DestructionWaitsForATaskThatWatchesItsStopCheck)
{
    auto dispatcher = std::make_unique<TaskDispatcher> ("Test", 2);
    std::atomic<bool> started { false }, sawStop { false };
    auto capture = std::make_shared<int> (0);

    dispatcher->queueTask ([&started, &sawStop, capture] {
        const auto shouldStop = TaskDispatcher::currentTaskStopCheck();
        started = true;
        while (shouldStop && ! shouldStop())
            juce::Thread::sleep (1);
        sawStop = (bool) shouldStop;
    });
    ASSERT_TRUE (waitFor ([&] { return started.load(); }));

    dispatcher.reset();
    EXPECT_TRUE (sawStop.load());
    EXPECT_EQ (capture.use_count(), 1) << "the task ended before the destructor returned";
}

// A long task that watches its stop check ends as soon as its dispatcher is cancelled; a task
// queued afterwards starts with the check clear again.
TEST (TaskDispatcher, RunningTasksSeeTheCancelThroughTheirStopCheck)
{
    EXPECT_FALSE (TaskDispatcher::currentTaskStopCheck()) << "no check outside a task";

    TaskDispatcher dispatcher ("Test", 2);
    std::atomic<bool> started { false }, sawStop { false }, laterCheckClear { false };

    dispatcher.queueTask ([&] {
        const auto shouldStop = TaskDispatcher::currentTaskStopCheck();
        started = true;
        while (shouldStop && ! shouldStop())
            juce::Thread::sleep (1);
        sawStop = (bool) shouldStop;
    });
    ASSERT_TRUE (waitFor ([&] { return started.load(); }));

    dispatcher.cancelAllTasks();
    EXPECT_TRUE (sawStop.load()) << "the cancel returned only after the task saw its stop";

    dispatcher.queueTask ([&] {
        const auto shouldStop = TaskDispatcher::currentTaskStopCheck();
        laterCheckClear = shouldStop && ! shouldStop();
    });
    EXPECT_TRUE (waitFor ([&] { return laterCheckClear.load(); }));
}

TEST (TaskManager, DispatchersLiveFromTheFirstProcessorToTheLast)
{
    auto& manager = TaskManager::getInstance();
    const auto baseline = manager.getActiveProcessorCountForTesting();
    ASSERT_EQ (baseline, 0) << "no processor may be alive between tests";

    manager.registerProcessor();
    manager.registerProcessor();
    EXPECT_FALSE (manager.isShutDownForTesting());

    manager.unregisterProcessor();
    EXPECT_FALSE (manager.isShutDownForTesting()) << "one processor still lives";

    manager.unregisterProcessor();
    EXPECT_TRUE (manager.isShutDownForTesting());
    EXPECT_EQ (manager.getActiveProcessorCountForTesting(), 0);

    // An unmatched unregistration leaves the count at zero and changes nothing.
    manager.unregisterProcessor();
    EXPECT_EQ (manager.getActiveProcessorCountForTesting(), 0);
    EXPECT_TRUE (manager.isShutDownForTesting());

    manager.registerProcessor();
    EXPECT_FALSE (manager.isShutDownForTesting()) << "a new processor recreates the dispatchers";
    manager.unregisterProcessor();
}

// Closing the last processor stops the dispatchers; a task that ignores its stop check holds
// that close no longer than the stop wait.
TEST (TaskManager, TheLastCloseDoesNotWaitForATaskThatIgnoresItsStopCheck)
{
    auto& manager = TaskManager::getInstance();
    manager.registerProcessor();
    StubbornTask task;
    manager.getAuthDispatcher()->queueTask (task);
    ASSERT_TRUE (waitFor ([&] { return task.flags->started.load(); }));

    bool wasLast = false;
    EXPECT_TRUE (closeReturnsWhileTheTaskRuns ([&] { wasLast = manager.unregisterProcessor(); }, task))
        << "closing the last processor waited for the task";
    EXPECT_TRUE (wasLast);
    EXPECT_TRUE (manager.isShutDownForTesting());
}

TEST (TaskManager, VersionCheckWhileShutDownRecreatesTheDispatchers)
{
    auto& manager = TaskManager::getInstance();
    manager.registerProcessor();
    manager.unregisterProcessor();
    ASSERT_TRUE (manager.isShutDownForTesting());

    auto* dispatcher = manager.getAuthDispatcher();
    ASSERT_NE (dispatcher, nullptr);
    EXPECT_FALSE (manager.isShutDownForTesting());
    EXPECT_EQ (dispatcher->getName(), "AuthTaskDispatcher");
    EXPECT_EQ (dispatcher->getNumThreads(), 2);

    std::atomic<bool> ran { false };
    dispatcher->queueTask ([&] { ran = true; });
    EXPECT_TRUE (waitFor ([&] { return ran.load(); }));
}
} // namespace task_dispatcher_test
