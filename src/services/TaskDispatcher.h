#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

/** A small thread pool for short background jobs. Queued tasks can be cancelled in bulk: each
    task remembers the generation it was queued in and runs nothing once that has moved on.

    The workers are plain threads that are never killed: juce::ThreadPool stops its threads with a
    500 ms deadline and then cancels them, which aborts the whole process (host included) when a
    busy machine is slow to schedule a worker during unloading. Destruction waits up to
    stopWaitMs for running tasks to see their stop check; a worker whose task ignores it is left
    to finish on its own, on state it shares with nothing the dispatcher frees. */
class TaskDispatcher
{
public:
    /** How long cancelAllTasks() and the destructor wait for running tasks to end. */
    static constexpr int stopWaitMs = 2000;

    TaskDispatcher (const juce::String& name, int threadCount);
    virtual ~TaskDispatcher();

    /** Queues a callable without arguments; returns at once. The flag is reserved for callers
        that want to mark a task as user-initiated; it does not change how the task runs.

        A task that can run for more than a moment must read currentTaskStopCheck() and end
        soon after it turns true: closing the last plug-in instance waits for it at most
        stopWaitMs and then leaves it running, detached, while the host may unload the binary. */
    template <typename Task>
    void queueTask (Task&& task, bool userInitiated = false)
    {
        juce::ignoreUnused (userInitiated);
        const auto queuedGeneration = generation != nullptr ? generation->load() : 0;

        addFunctionJob ([counter = generation, queuedGeneration, task = std::forward<Task> (task)]() mutable
        {
            if (counter != nullptr && counter->load() != queuedGeneration)
                return;

            task();
        });
    }

    /** Drops every queued task, asks running ones to stop (see currentTaskStopCheck) and waits up
        to stopWaitMs for them to finish. */
    void cancelAllTasks();

    /** For code running inside a task: a check that turns true once the task's dispatcher is
        cancelled or destroyed, so long requests can end early. Empty outside a task. */
    static std::function<bool()> currentTaskStopCheck();

    const juce::String& getName() const noexcept { return dispatcherName; }
    int getNumThreads() const noexcept { return (int) workers.size(); }

protected:
    void addFunctionJob (std::function<void()> function);

private:
    struct Pool;
    static void runWorker (std::shared_ptr<Pool> pool, size_t index);

    juce::String dispatcherName;
    std::shared_ptr<Pool> pool; // shared with the workers, so one left running never sees it freed
    std::vector<std::thread> workers;
    std::shared_ptr<std::atomic<juce::uint64>> generation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TaskDispatcher)
};

/** Runs the version check's request. */
class AuthTaskDispatcher : public TaskDispatcher
{
public:
    AuthTaskDispatcher() : TaskDispatcher ("AuthTaskDispatcher", 2) {}
};

/** Reserved for network jobs; nothing queues on it yet, so its threads stay idle. */
class NetworkTaskDispatcher : public TaskDispatcher
{
public:
    NetworkTaskDispatcher() : TaskDispatcher ("NetworkTaskDispatcher", 4) {}
};
