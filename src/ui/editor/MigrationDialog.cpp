/*
 * Adds up the items still waiting in a migration registry and puts them, as localized text, into a
 * notice dialog whose ownership passes to the caller.
 */
#include "ui/editor/MigrationDialog.h"

#include "ui/foundation/LocaleManager.h"

namespace MigrationDialog
{
namespace
{
juce::String text (const char* key) { return LocaleManager::getInstance().getString (key); }
} // namespace

int countPending (const Migration::Registry& registry)
{
    int total = 0;
    for (const auto& definition : registry.getDefinitions())
        total += Migration::Registry::countPending (definition);
    return total;
}

juce::String describePending (const Migration::Registry& registry)
{
    juce::StringArray lines;
    for (const auto& definition : registry.getDefinitions())
    {
        const auto pending = Migration::Registry::countPending (definition);
        // Definitions with nothing left get no line, so an empty list means that nothing is
        // pending and the placeholder text is returned instead.
        if (pending <= 0)
            continue;
        // Without a title key the definition's id labels the line, untranslated.
        const auto title = definition.titleKey != nullptr ? text (definition.titleKey) : juce::String (definition.id);
        lines.add (title + ": " + juce::String (pending));
    }
    return lines.isEmpty() ? text ("migration_dialog_none") : lines.joinIntoString ("\n");
}

std::unique_ptr<CustomNoticeDialog> show (juce::Component* parent, const Migration::Registry& registry,
                                          std::function<void()> onClosed)
{
    return CustomNoticeDialog::show (parent, text ("migration_dialog_title"), describePending (registry), std::move (onClosed));
}
} // namespace MigrationDialog
