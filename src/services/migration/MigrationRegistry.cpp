#include "services/migration/MigrationRegistry.h"

#include <algorithm>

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

int Registry::addListener (std::function<void()> listener)
{
    const auto identifier = nextListenerIdentifier++;
    listeners.emplace_back (identifier, std::move (listener));
    return identifier;
}

void Registry::removeListener (int identifier)
{
    listeners.erase (std::remove_if (listeners.begin(), listeners.end(),
                                     [identifier] (const auto& entry) { return entry.first == identifier; }),
                     listeners.end());
}

void Registry::notifyListeners()
{
    // A listener may remove itself: call a copy.
    const auto current = listeners;
    for (const auto& entry : current)
        if (entry.second)
            entry.second();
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
    const auto id = definition.id;
    auto result = runIfPending (definition);
    sessionRecords.push_back ({ id, result });
    refreshPending();
    notifyListeners();
    return result;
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
