#pragma once

#include "services/migration/MigrationRegistry.h"
#include "ui/widgets/CustomNoticeDialog.h"

#include <memory>

/** The list of migrations that still have items to change, shown over a component. */
namespace MigrationDialog
{
/** Items still to migrate, summed over the registry's definitions. */
int countPending (const Migration::Registry& registry);

/** The dialog's text: one line per pending migration with its count, or the "nothing to
    migrate" line. */
juce::String describePending (const Migration::Registry& registry);

/** Builds the dialog over the parent; the caller keeps it and deletes it from onClosed. */
std::unique_ptr<CustomNoticeDialog> show (juce::Component* parent, const Migration::Registry& registry,
                                          std::function<void()> onClosed);
} // namespace MigrationDialog
