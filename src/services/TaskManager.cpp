#include "services/TaskManager.h"

TaskManager& TaskManager::getInstance()
{
    static TaskManager instance;
    return instance;
}

TaskManager::TaskManager()
{
    authDispatcher = std::make_unique<AuthTaskDispatcher>();
    networkDispatcher = std::make_unique<NetworkTaskDispatcher>();
}

TaskManager::~TaskManager()
{
    networkDispatcher.reset();
    authDispatcher.reset();
}

void TaskManager::registerProcessor()
{
    const juce::ScopedLock scope (lock);
    ++activeProcessorCount;

    if (isShutDown)
        reinitialize();
}

bool TaskManager::unregisterProcessor()
{
    // The lock is held throughout, so a concurrent registration waits until shutdown is done.
    const juce::ScopedLock scope (lock);
    const auto previous = activeProcessorCount--;

    if (previous > 1)
        return false;

    activeProcessorCount = 0;

    if (isShutDown)
        return true;

    isShutDown = true;

    if (networkDispatcher != nullptr)
    {
        networkDispatcher->cancelAllTasks();
        networkDispatcher.reset();
    }

    if (authDispatcher != nullptr)
    {
        authDispatcher->cancelAllTasks();
        authDispatcher.reset();
    }
    return true;
}

AuthTaskDispatcher* TaskManager::getAuthDispatcher()
{
    const juce::ScopedLock scope (lock);

    if (authDispatcher == nullptr || isShutDown)
        reinitialize();

    return authDispatcher.get();
}

void TaskManager::reinitialize()
{
    isShutDown = false;

    if (authDispatcher == nullptr)
        authDispatcher = std::make_unique<AuthTaskDispatcher>();

    if (networkDispatcher == nullptr)
        networkDispatcher = std::make_unique<NetworkTaskDispatcher>();
}

bool TaskManager::isShutDownForTesting() const
{
    const juce::ScopedLock scope (lock);
    return isShutDown;
}

int TaskManager::getActiveProcessorCountForTesting() const
{
    const juce::ScopedLock scope (lock);
    return activeProcessorCount;
}
