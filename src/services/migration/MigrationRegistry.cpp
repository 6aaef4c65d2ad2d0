/*
 * Keeps the list of migrations that have work and runs them one at a time. Detection asks the
 * definitions for a count and builds the pending list, whose items point back into the
 * definitions, so that vector must stay put. A run passes the busy check and, for shared data, the
 * store's lock, then executes, leaves its trace in store and session records, and detects again.
 * Listeners are told afterwards and read the new state from the registry itself.
 */
#include "services/migration/MigrationRegistry.h"

#include <exception>

namespace Migration
{
namespace
{
// Definitions are compared by address, which works because both lists point into the same vector.
bool samePendingLists (const std::vector<PendingItem>& a, const std::vector<PendingItem>& b)
{
    if (a.size() != b.size())
        return false;

    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].definition != b[i].definition || a[i].count != b[i].count
            || a[i].unmetPreconditions.size() != b[i].unmetPreconditions.size())
            return false;

    return true;
}

// A run function reports its failures through its result; one that throws anyway must not
// leave the registry busy or the shared lock held, and its run counts as failed.
Result runCatchingExceptions (const Definition& definition, Progress& progress)
{
    const auto failedRun = [&progress] (std::string message)
    {
        Result result;
        // The items not yet done count as failed: a throw at 4 of 10 gives 6. The minimum of 1
        // keeps a throw after the last item from looking like success.
        result.failed = juce::jmax (1, progress.total - progress.done);
        result.messages.push_back (std::move (message));
        return result;
    };

    try
    {
        // Counted afresh inside the try, so a detection that throws also ends as a failed run.
        progress.total = definition.detect ? definition.detect() : 0;
        return definition.run (progress);
    }
    catch (const std::exception& e)
    {
        return failedRun (std::string ("run failed: ") + e.what());
    }
    catch (...)
    {
        return failedRun ("run failed: unknown error");
    }
}
} // namespace

const Definition* Registry::find (const std::string& id) const
{
    for (const auto& definition : definitions)
        if (definition.id == id)
            return &definition;

    return nullptr;
}

// The pointer is good only until the next detection, which replaces the list; every completed run
// triggers one.
const PendingItem* Registry::findPending (const std::string& id) const
{
    for (const auto& item : pending)
        if (item.definition != nullptr && item.definition->id == id)
            return &item;

    return nullptr;
}

void Registry::refreshDetection()
{
    std::vector<PendingItem> fresh;

    for (const auto& definition : definitions)
    {
        if (! definition.detect)
            continue;

        const auto count = definition.detect();
        if (count <= 0)
            continue;

        PendingItem item;
        item.definition = &definition;
        item.count = count;

        // A precondition without a check function counts as met.
        for (const auto& precondition : definition.preconditions)
            if (precondition.isMet && ! precondition.isMet())
                item.unmetPreconditions.push_back (&precondition);

        fresh.push_back (std::move (item));
    }

    // Compared before the move overwrites the old list, and announced after it, so listeners see
    // the new one.
    const auto changed = ! samePendingLists (pending, fresh);
    pending = std::move (fresh);

    if (changed)
        notify();
}

void Registry::notify()
{
    const auto current = listeners;

    for (const auto& [listenerId, listener] : current)
        if (listener)
            listener();
}

int Registry::addListener (std::function<void()> listener)
{
    const auto listenerId = nextListenerId++;
    listeners.emplace (listenerId, std::move (listener));
    return listenerId;
}

void Registry::removeListener (int listenerId)
{
    listeners.erase (listenerId);
}

Result Registry::runDefinition (const Definition& definition, std::function<void (int, int)> onProgress)
{
    // The definition may be the registry's own: keep what is needed after the run.
    const auto id = definition.id;

    if (busy)
    {
        Result refused;
        refused.messages.push_back (id + busyRefusalSuffix);
        return refused;
    }

    // This copy keeps the store alive through the run, so the lock is released on the same store
    // that took it.
    const auto storeForRun = store;
    bool lockHeld = false;

    if (definition.scope == Scope::Shared && storeForRun != nullptr)
    {
        if (! storeForRun->tryAcquireSharedLock())
        {
            Result refused;
            refused.messages.push_back (id + lockRefusalSuffix);
            return refused;
        }

        lockHeld = true;
    }

    busy = true;

    Progress progress;
    progress.onProgress = std::move (onProgress);

    auto result = runCatchingExceptions (definition, progress);

    if (storeForRun != nullptr)
    {
        for (const auto& message : result.messages)
            storeForRun->appendLog (id + ": " + message);

        // Recorded before the lock is released, so the next holder can already read the entry.
        storeForRun->recordCompletion (id, result);

        if (lockHeld)
            storeForRun->releaseSharedLock();
    }

    sessionRecords.push_back ({ id, result.migrated, result.skipped, result.failed, result.messages });

    // Cleared before listeners are called, otherwise a run started from one would be refused.
    busy = false;
    refreshDetection();
    // Detection stays quiet when the pending list is unchanged, yet the new session record still
    // has to be shown.
    notify();
    return result;
}

void refreshAndRunAutomatic (Registry& registry)
{
    registry.refreshDetection();

    // Ids first: every run replaces the pending list.
    for (const auto kind : { Kind::Silent, Kind::Automatic })
    {
        std::vector<std::string> due;
        for (const auto& item : registry.pending)
            if (item.definition != nullptr && item.definition->kind == kind && item.isReady())
                due.push_back (item.definition->id);

        for (const auto& id : due)
            if (const auto* definition = registry.find (id))
                registry.runDefinition (*definition, {});
    }
}
} // namespace Migration
