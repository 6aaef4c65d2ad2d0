#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/** A small thread pool for short background jobs. Queued tasks can be cancelled in bulk: each
    task remembers the generation it was queued in and runs nothing once that has moved on.

    The workers are plain threads that are always joined, never killed: juce::ThreadPool stops its
    threads with a 500 ms deadline and then cancels them, which aborts the whole process (host
    included) when a busy machine is slow to schedule a worker during unloading. */
class TaskDispatcher
{
public:
    TaskDispatcher (const juce::String& name, int threadCount);
    virtual ~TaskDispatcher();

    /** Queues a callable without arguments; returns at once. The flag is reserved for callers
        that want to mark a task as user-initiated; it does not change how the task runs. */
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

    /** Drops every queued task and waits up to two seconds for running ones to finish. */
    void cancelAllTasks();

    const juce::String& getName() const noexcept { return dispatcherName; }
    int getNumThreads() const noexcept { return (int) workers.size(); }

protected:
    void addFunctionJob (std::function<void()> function);

private:
    void runWorker();

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<std::function<void()>> queue;
    int runningTasks = 0;
    bool stopping = false;
    std::vector<std::thread> workers;

    juce::String dispatcherName;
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
