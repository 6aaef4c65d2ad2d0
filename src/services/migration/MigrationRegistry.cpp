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

void refreshAndRunAutomatic (Registry& registry)
{
    for (auto kind : { Kind::Silent, Kind::Automatic })
        for (const auto& definition : registry.getDefinitions())
            if (definition.kind == kind)
                Registry::runIfPending (definition);
}
} // namespace Migration
