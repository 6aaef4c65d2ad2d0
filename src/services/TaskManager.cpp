#include "services/TaskManager.h"

#include "services/UpdateDownload.h"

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

    // Installer downloads run this module's code on threads of their own: they stop (and
    // remove their partial files) before the last processor, and maybe the module, goes.
    UpdateDownload::abortAllAndWait();

    if (isShutDown)
        return true;

    isShutDown = true;

    // Each dispatcher stops its own tasks as it goes, waiting at most its stop wait for one that
    // ignores its stop check.
    networkDispatcher.reset();
    authDispatcher.reset();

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
