#include "services/TaskDispatcher.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <dlfcn.h>
#endif

/** What the workers use. Each worker holds it too, so a worker left running after its
    dispatcher is gone still has its queue, lock and stop flag. */
struct TaskDispatcher::Pool
{
    Pool (const juce::String& poolName, size_t workerCount)
        : name (poolName),
          stopRequests (std::make_unique<std::atomic<bool>[]> (workerCount)),
          exited (workerCount, false),
          liveWorkers ((int) workerCount)
    {
    }

    const juce::String name;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    std::unique_ptr<std::atomic<bool>[]> stopRequests; // one per worker, for its running task
    std::vector<bool> exited;                          // the rest is guarded by the lock
    int liveWorkers;
    int runningTasks = 0;
    bool stopping = false;
};

namespace
{
thread_local const std::atomic<bool>* stopRequestOfRunningTask = nullptr;

// A worker left running still executes this binary's code: the binary is pinned, so a host that
// unloads the plug-in afterwards does not unmap the code under it. The binary then stays mapped
// until the process ends, which only happens once a task has ignored its stop check.
void keepThisBinaryLoaded()
{
   #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    static const bool pinned = []
    {
        static const char anchor = 0;
        Dl_info info {};

        if (dladdr (&anchor, &info) == 0 || info.dli_fname == nullptr)
            return false;

        return dlopen (info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
    }();
    juce::ignoreUnused (pinned);
   #endif
}
} // namespace

TaskDispatcher::TaskDispatcher (const juce::String& name, int threadCount)
    : dispatcherName (name),
      generation (std::make_shared<std::atomic<juce::uint64>> (0))
{
    const auto count = (size_t) juce::jmax (1, threadCount);
    pool = std::make_shared<Pool> (name, count);
    workers.reserve (count);

    for (size_t i = 0; i < count; ++i)
        workers.emplace_back (runWorker, pool, i);
}

std::function<bool()> TaskDispatcher::currentTaskStopCheck()
{
    if (const auto* flag = stopRequestOfRunningTask)
        return [flag] { return flag->load(); };

    return {};
}

TaskDispatcher::~TaskDispatcher()
{
    generation->fetch_add (1);
    std::deque<std::function<void()>> dropped;

    {
        const std::lock_guard<std::mutex> scope (pool->lock);
        pool->stopping = true;
        dropped.swap (pool->queue);

        for (size_t i = 0; i < workers.size(); ++i)
            pool->stopRequests[i] = true;
    }

    pool->changed.notify_all();
    dropped.clear();

    std::vector<bool> exited;

    {
        std::unique_lock<std::mutex> scope (pool->lock);
        pool->changed.wait_for (scope, std::chrono::milliseconds (stopWaitMs), [this] { return pool->liveWorkers == 0; });
        exited = pool->exited;
    }

    // Never cancelled: a worker still in its task past the wait finishes it on its own.
    for (size_t i = 0; i < workers.size(); ++i)
    {
        if (exited[i])
        {
            workers[i].join();
        }
        else
        {
            keepThisBinaryLoaded();
            workers[i].detach();
        }
    }

    generation.reset();
}

void TaskDispatcher::addFunctionJob (std::function<void()> function)
{
    if (! function)
        return;

    {
        const std::lock_guard<std::mutex> scope (pool->lock);

        if (pool->stopping)
            return;

        pool->queue.push_back (std::move (function));
    }

    pool->changed.notify_one();
}

void TaskDispatcher::runWorker (std::shared_ptr<Pool> pool, size_t index)
{
    juce::Thread::setCurrentThreadName (pool->name + " job");
    auto& stopRequested = pool->stopRequests[index];
    stopRequestOfRunningTask = &stopRequested;

    for (;;)
    {
        std::function<void()> task;

        {
            std::unique_lock<std::mutex> scope (pool->lock);
            pool->changed.wait (scope, [&pool] { return pool->stopping || ! pool->queue.empty(); });

            if (pool->stopping)
            {
                pool->exited[index] = true;
                --pool->liveWorkers;
                break;
            }

            task = std::move (pool->queue.front());
            pool->queue.pop_front();
            stopRequested = false;
            ++pool->runningTasks;
        }

        // A failing task must not take the worker with it.
        try
        {
            task();
        }
        catch (...)
        {
        }

        task = nullptr; // its captures go before the task counts as finished

        {
            const std::lock_guard<std::mutex> scope (pool->lock);
            --pool->runningTasks;
        }

        pool->changed.notify_all();
    }

    stopRequestOfRunningTask = nullptr;
    pool->changed.notify_all();
}

void TaskDispatcher::cancelAllTasks()
{
    if (generation != nullptr)
        generation->fetch_add (1);

    std::unique_lock<std::mutex> scope (pool->lock);
    pool->queue.clear();

    for (size_t i = 0; i < workers.size(); ++i)
        pool->stopRequests[i] = true;

    pool->changed.wait_for (scope, std::chrono::milliseconds (stopWaitMs), [this] { return pool->runningTasks == 0; });
}
