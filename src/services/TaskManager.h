#pragma once

#include "services/TaskDispatcher.h"

/** The process-wide owner of the background dispatchers. Every processor registers while it
    lives, so all plug-in instances of a host process share the same two small pools, which
    exist from the first processor to the last. */
class TaskManager
{
public:
    static TaskManager& getInstance();

    void registerProcessor();
    /** True when it was the last processor of the process. */
    bool unregisterProcessor();

    /** The dispatcher the version check queues on; recreated if the manager was shut down. */
    AuthTaskDispatcher* getAuthDispatcher();

    bool isShutDownForTesting() const;
    int getActiveProcessorCountForTesting() const;

private:
    TaskManager();
    ~TaskManager();

    void reinitialize();

    std::unique_ptr<AuthTaskDispatcher> authDispatcher;
    std::unique_ptr<NetworkTaskDispatcher> networkDispatcher;
    bool isShutDown = false;
    int activeProcessorCount = 0;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE (TaskManager)
};
