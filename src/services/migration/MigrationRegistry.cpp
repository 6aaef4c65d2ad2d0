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

void refreshAndRunAutomatic (Registry& registry)
{
    for (auto kind : { Kind::Silent, Kind::Automatic })
        for (const auto& definition : registry.getDefinitions())
            if (definition.kind == kind)
                Registry::runIfPending (definition);
    registry.notifyListeners();
}
} // namespace Migration
