#pragma once

#include "services/migration/MigrationRegistry.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/WrappedLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DialogPillButtonLookAndFeel;

/** The themed panel over the editor that shows one registry: a card per pending migration the
    user should see (ready ones with a Migrate button, blocked ones with the reason and an
    optional action), the runs since the instance was created, and on request their log.
    Not modal; every registry notification rebuilds it. The owner keeps the dialog returned
    by show() and normally releases it in onClosed. */
class MigrationDialog : public juce::Component,
                        public Theme::ThemeRefreshable
{
public:
    struct Card
    {
        std::string id;
        bool blocked = false;
        int descriptionHeight = 20;
        int separatorY = 0;
        juce::Label title, status;
        WrappedLabel description; // wrapped over as many lines as it needs, at full size
        juce::TextButton migrateButton, actionButton;
    };

    explicit MigrationDialog (Migration::Registry& registry);
    ~MigrationDialog() override;

    /** Creates the dialog as a child of the parent (not null), centred, at most the parent's
        size minus 32, in front with keyboard focus. */
    static std::unique_ptr<MigrationDialog> show (juce::Component& parent, Migration::Registry& registry);

    /** The button look shared by every migration dialog. */
    static DialogPillButtonLookAndFeel& lookAndFeel();

    /** Recreates cards, labels and texts from the registry and sizes the dialog. */
    void rebuild();

    /** Marks the cards of the id as running and runs the migration on the next message-loop
        turn, when it is still pending and ready. */
    void runMigration (const std::string& id);

    /** Takes the dialog off its parent and posts onClosed. */
    void close();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;

    /** Called (posted) after the dialog closed. */
    std::function<void()> onClosed;

    Migration::Registry& registry;
    int listenerId = -1;
    bool showLog = false;
    std::vector<std::unique_ptr<Card>> cards;
    juce::Label emptyLabel, completedHeader;
    /** Per completed run: its title and result line, then its description, wrapped. */
    std::vector<std::unique_ptr<juce::Label>> sessionLabels;
    std::vector<int> sessionLabelHeights;
    juce::TextEditor logView;
    juce::TextButton logToggleButton, closeButton;

private:
    void takeDownContent();
    void centreInParent();
    /** The width the dialog will have in its parent, and the width of its texts. */
    int dialogWidth() const;
    void showRefusal (const std::string& id, const char* reasonKey);

    JUCE_DECLARE_WEAK_REFERENCEABLE (MigrationDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MigrationDialog)
};
