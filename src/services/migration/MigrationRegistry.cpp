#include "services/migration/MigrationRegistry.h"

namespace Migration
{
int Registry::countPending (const Definition& definition)
{
    for (const auto& precondition : definition.preconditions)
        if (precondition.isMet && ! precondition.isMet())
            return 0;

    if (! definition.detect)
        return 0;

    return juce::jmax (0, definition.detect());
}

Result Registry::runIfPending (const Definition& definition)
{
    const auto pending = countPending (definition);

    if (pending <= 0 || ! definition.run)
        return {};

    Progress progress;
    progress.total = pending;
    return definition.run (progress);
}

const Definition* Registry::find (const std::string& id) const
{
    for (const auto& definition : definitions)
        if (definition.id == id)
            return &definition;
    return nullptr;
}

void Registry::refreshPending()
{
    pendingItems.clear();
    for (const auto& definition : definitions)
    {
        const int count = definition.detect ? juce::jmax (0, definition.detect()) : 0;
        if (count <= 0)
            continue;

        PendingItem item;
        item.definition = definition;
        item.detectedCount = count;
        for (const auto& precondition : definition.preconditions)
            if (precondition.isMet && ! precondition.isMet())
                item.unmetPreconditions.push_back (&precondition);
        pendingItems.push_back (std::move (item));
    }
}

Result Registry::runAndRecord (const Definition& definition)
{
    const auto id = definition.id; // the definition may live in the pending list we refresh
    auto result = runIfPending (definition);
    sessionRecords.push_back ({ id, result });
    refreshPending();
    notifyListeners();
    return result;
}

int Registry::addListener (std::function<void()> listener)
{
    const int id = nextListenerId++;
    listeners[id] = std::move (listener);
    return id;
}

void Registry::removeListener (int id)
{
    listeners.erase (id);
}

void Registry::notifyListeners()
{
    // A copy: a listener may remove itself or others while being called.
    const auto current = listeners;
    for (const auto& [id, listener] : current)
        if (listeners.count (id) != 0 && listener)
            listener();
}

void refreshAndRunAutomatic (Registry& registry)
{
    registry.refreshPending();

    for (auto kind : { Kind::Silent, Kind::Automatic })
    {
        std::vector<std::string> due;
        for (const auto& item : registry.getPendingItems())
            if (item.definition.kind == kind && item.unmetPreconditions.empty())
                due.push_back (item.definition.id);

        for (const auto& id : due)
            if (const auto* definition = registry.find (id))
                registry.runAndRecord (*definition);
    }

    registry.notifyListeners();
}
} // namespace Migration
