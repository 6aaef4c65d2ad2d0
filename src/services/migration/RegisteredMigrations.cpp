/*
 * Describes one stored-settings change, the switch to a new default background, and adds its
 * definition to the registry. The detect step only reads the instance's state and the run step
 * only writes it. They are tied together by the revision property: run stores the migration's id
 * there, and from then on detect reports nothing pending.
 */
#include "services/migration/MigrationRegistry.h"

namespace Migration
{
namespace
{
constexpr const char* backgroundMigrationId = "2026-10-default-background-v1";
constexpr const char* backgroundParameterId = "backgroundStyle";
constexpr const char* backgroundRevisionProperty = "background_default_revision";
constexpr int newDefaultBackground = 25;

// The default background became "Synth Terrain" (25); an instance still on the old default
// is switched once, and the revision property then marks it as done.
Definition defaultBackgroundMigration (const Context& context)
{
    // The old default depends on the platform: choice 0 on desktop, 7 elsewhere. Only an instance
    // still on that index is switched.
    const auto previousDefault = context.isDesktop ? 0 : 7;

    Definition definition;
    definition.id = backgroundMigrationId;
    definition.titleKey = "migration_default_background_title";
    definition.descriptionKey = "migration_default_background_description";
    definition.kind = Kind::Automatic;
    definition.scope = Scope::Instance;

    // Both callbacks capture the context by value, so they stay usable after the caller's
    // reference has ended.
    definition.detect = [context, previousDefault]
    {
        if (! context.getStateProperty || ! context.getChoiceIndex)
            return 0;

        // Once marked, an instance whose user goes back to the old background, say from 25 to 0,
        // keeps that choice.
        if (context.getStateProperty (backgroundRevisionProperty).toString() == backgroundMigrationId)
            return 0;

        return context.getChoiceIndex (backgroundParameterId) == previousDefault ? 1 : 0;
    };

    definition.run = [context, previousDefault] (Progress& progress)
    {
        Result result;

        if (! context.setChoiceIndex || ! context.setStateProperty)
        {
            result.skipped = 1;
            result.messages.push_back ("instance state access unavailable");
        }
        else
        {
            context.setChoiceIndex (backgroundParameterId, newDefaultBackground);
            context.setStateProperty (backgroundRevisionProperty, juce::String (backgroundMigrationId));
            result.migrated = 1;
            result.messages.push_back (std::string ("backgroundStyle ") + std::to_string (previousDefault) + " -> "
                                       + std::to_string (newDefaultBackground) + " (new product default)");
        }

        // Counted in the skipped case too, since progress tracks handled items and not successful
        // ones.
        ++progress.done;

        if (progress.onProgress)
            progress.onProgress (progress.done, progress.total);

        return result;
    };

    return definition;
}
} // namespace

void registerAllMigrations (Registry& registry, const Context& context)
{
    registry.definitions.push_back (defaultBackgroundMigration (context));
}
} // namespace Migration
