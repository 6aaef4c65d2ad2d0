#pragma once

#include "services/migration/MigrationRegistry.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Lists the registry's pending migrations and this session's runs, runs the ready ones on
    request and closes on its Close button. Lives as a child of the editor's top-level
    component; the owner deletes it from the close callback. */
class MigrationDialog : public RoundedPanelBase
{
public:
    MigrationDialog (Migration::Registry& registry);
    ~MigrationDialog() override;

    /** Creates the dialog as a child of the parent, centred, at most the parent's size minus 32. */
    static std::unique_ptr<MigrationDialog> show (juce::Component& parent, Migration::Registry& registry);

    void resized() override;

    /** Posted to the message thread when the user closes the dialog. */
    std::function<void()> onClose;

    /** The text of the item list, as shown. */
    juce::String getListText() const { return list.getText(); }
    HorizontalButton& getMigrateButton() noexcept { return migrateButton; }
    HorizontalButton& getCloseButton() noexcept { return closeButton; }

private:
    void refresh();
    void runReadyItems();

    Migration::Registry& registry;
    int listenerId = -1;
    juce::Label title;
    juce::TextEditor list;
    HorizontalButton migrateButton { "Migrate" }, closeButton { "Close" };

    JUCE_DECLARE_WEAK_REFERENCEABLE (MigrationDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MigrationDialog)
};
