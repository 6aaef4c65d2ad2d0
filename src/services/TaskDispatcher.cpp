#include "services/TaskDispatcher.h"

TaskDispatcher::TaskDispatcher (const juce::String& name, int threadCount)
    : dispatcherName (name),
      generation (std::make_shared<std::atomic<juce::uint64>> (0))
{
    const auto count = juce::jmax (1, threadCount);
    workers.reserve ((size_t) count);

    for (int i = 0; i < count; ++i)
        workers.emplace_back ([this] { runWorker(); });
}

TaskDispatcher::~TaskDispatcher()
{
    cancelAllTasks();

    {
        const std::lock_guard<std::mutex> scope (queueLock);
        stopping = true;
        queue.clear();
    }

    queueChanged.notify_all();

    // Joined without a deadline: a task that is still running finishes its own work first.
    for (auto& worker : workers)
        worker.join();

    generation.reset();
}

void TaskDispatcher::addFunctionJob (std::function<void()> function)
{
    if (! function)
        return;

    {
        const std::lock_guard<std::mutex> scope (queueLock);

        if (stopping)
            return;

        queue.push_back (std::move (function));
    }

    queueChanged.notify_one();
}

void TaskDispatcher::runWorker()
{
    juce::Thread::setCurrentThreadName (dispatcherName + " job");

    for (;;)
    {
        std::function<void()> task;

        {
            std::unique_lock<std::mutex> scope (queueLock);
            queueChanged.wait (scope, [this] { return stopping || ! queue.empty(); });

            if (stopping)
                return;

            task = std::move (queue.front());
            queue.pop_front();
            ++runningTasks;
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
            const std::lock_guard<std::mutex> scope (queueLock);
            --runningTasks;
        }

        queueChanged.notify_all();
    }
}

void TaskDispatcher::cancelAllTasks()
{
    if (generation != nullptr)
        generation->fetch_add (1);

    std::unique_lock<std::mutex> scope (queueLock);
    queue.clear();
    queueChanged.wait_for (scope, std::chrono::seconds (2), [this] { return runningTasks == 0; });
}
