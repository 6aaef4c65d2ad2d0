#include "services/TaskDispatcher.h"

TaskDispatcher::TaskDispatcher (const juce::String& name, int threadCount)
    : pool (juce::jmax (1, threadCount)),
      dispatcherName (name),
      generation (std::make_shared<std::atomic<juce::uint64>> (0))
{
}

TaskDispatcher::~TaskDispatcher()
{
    cancelAllTasks();
    generation.reset();
}

void TaskDispatcher::addFunctionJob (std::function<void()> function)
{
    struct FunctionJob : public juce::ThreadPoolJob
    {
        FunctionJob (const juce::String& name, std::function<void()> f)
            : juce::ThreadPoolJob (name), function (std::move (f)) {}

        JobStatus runJob() override
        {
            // A failing task must not take the pool thread with it.
            if (function)
            {
                try
                {
                    function();
                }
                catch (...)
                {
                }
            }

            return jobHasFinished;
        }

        std::function<void()> function;
    };

    pool.addJob (new FunctionJob (dispatcherName + " job", std::move (function)), true);
}

void TaskDispatcher::cancelAllTasks()
{
    if (generation != nullptr)
        generation->fetch_add (1);

    pool.removeAllJobs (true, 2000);
}
