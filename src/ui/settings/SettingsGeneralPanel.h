#pragma once

#include "services/migration/MigrationDialog.h"
#include "services/migration/MigrationRegistry.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/settings/SettingCard.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** The general settings drawer: PREFERENCES (always show the volume slider, the graph layout of
    a new instance) and SYSTEM (buffer defense, background animation, and pending migrations
    while there are any), each an expandable card with its drop-down or button. */
class SettingsGeneralPanel : public juce::Component,
                             public Theme::ThemeRefreshable,
                             public juce::AudioProcessorValueTreeState::Listener,
                             public juce::ValueTree::Listener,
                             public LocaleListener
{
public:
    /** The scrolled rows; the panel paints the dividers through paintCallback. */
    class RowsContent : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            if (paintCallback)
                paintCallback (g);
        }
        std::function<void (juce::Graphics&)> paintCallback;
    };

    explicit SettingsGeneralPanel (juce::AudioProcessorValueTreeState& state);
    ~SettingsGeneralPanel() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    /** Any thread. */
    void localeChanged() override;
    /** Any thread. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** The rows' content height for a width; places the rows only when apply is set. */
    int layoutRows (int width, bool apply);

    static void configureSectionLabel (juce::Label& label);
    void configureCard (SettingCard& card);
    /** A new drop-down shown in the card's header; the caller keeps it. */
    std::unique_ptr<RoundedDropDownContainer> makeDropdown (SettingCard& card);
    void populateOnOffItems (RoundedDropDownContainer& dropdown);

    void syncPreferenceDropdownsFromVTSProperties();
    void syncSystemDropdownsFromVTS();
    void updateGraphLayoutNewInstanceDropdownItems();
    void updateSystemDropdownItems();
    void updateMigrationsRow();

    std::function<void()> onClose;

    juce::Label titleLabel;
    ToggleIconButtonComponent closeButton;
    juce::Viewport viewport;
    RowsContent rowsContent;
    juce::Label preferencesSectionLabel, systemSectionLabel;
    SettingCard forceVolumeSliderCard;
    std::unique_ptr<RoundedDropDownContainer> forceVolumeSliderDropdown;
    SettingCard graphLayoutNewInstanceCard;
    std::unique_ptr<RoundedDropDownContainer> graphLayoutNewInstanceDropdown;
    SettingCard bufferDefenseCard;
    std::unique_ptr<RoundedDropDownContainer> bufferDefenseDropdown;
    SettingCard animationCard;
    std::unique_ptr<RoundedDropDownContainer> animationDropdown;
    SettingCard migrationsCard;
    HorizontalButton migrationsButton { "migrations" };
    std::unique_ptr<MigrationDialog> migrationDialog;
    int migrationListenerId = -1;
    bool migrationsRowVisible = false;
    int preferencesDividerY = -1, systemDividerY = -1;

private:
    void setupMigrationsRow();
    void setupPreferenceDropdowns();
    void setupGraphLayoutNewInstanceDropdown();
    void openMigrationDialog();
    void paintDividers (juce::Graphics& g);
    juce::String tableText (const char* const* table) const;

    juce::AudioProcessorValueTreeState& state;
    Migration::Registry* registry = nullptr;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> bufferDefenseAttachment, animationAttachment;
    // Host automation may change the system rows' parameters on the audio thread: the relay
    // wakes the message thread, which reads both drop-downs' values back from the tree.
    ParameterValueRelay systemRowsRelay { [this] (float) { syncSystemDropdownsFromVTS(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsGeneralPanel)
};
