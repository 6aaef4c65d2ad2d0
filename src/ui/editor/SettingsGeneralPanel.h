/*
 * Declares the settings drawer and the state that links its controls to the processor. The panel
 * listens to the state tree, to parameters, to the migration registry and to its own drop-downs,
 * and its destructor undoes these registrations. The cards hold raw pointers to controls that the
 * panel owns, and updatingDropdowns separates the panel's own selections from the user's.
 */
#pragma once

#include "services/migration/MigrationRegistry.h"
#include "ui/editor/SettingCard.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "services/migration/MigrationDialog.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** The general settings drawer: the volume slider and graph layout preferences, the buffer
    defence and background animation switches, and the way into pending migrations. */
class SettingsGeneralPanel : public juce::Component,
                             public Theme::ThemeRefreshable,
                             public LocaleListener,
                             private RoundedDropDownContainer::Listener,
                             private juce::AudioProcessorValueTreeState::Listener,
                             private juce::ValueTree::Listener,
                             private juce::AsyncUpdater
{
public:
    class MenuLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        MenuLookAndFeel();
        void refreshThemeColours();
    };

    /** The scrolled rows; the panel paints the dividers through paintCallback. */
    class RowsContent : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            if (paintCallback)
                paintCallback (g);
        }
        /* The panel's callback captures a plain this pointer, which holds because rowsContent is a
           member of that panel. */
        std::function<void (juce::Graphics&)> paintCallback;
    };

    /* The state is kept by reference and used again in the destructor, so it must outlive the
       panel. */
    explicit SettingsGeneralPanel (juce::AudioProcessorValueTreeState& state);
    ~SettingsGeneralPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    static void configureSectionLabel (juce::Label& label);
    void configureCard (SettingCard& card);
    std::unique_ptr<RoundedDropDownContainer> makeDropdown (SettingCard& card);

    void populateOnOffItems (RoundedDropDownContainer& dropdown);
    void syncPreferenceDropdownsFromVTSProperties();
    void updateGraphLayoutNewInstanceDropdownItems();
    void updateSystemDropdownItems();
    void updateMigrationsRow();
    /** The migrations button's action: the dialog of pending migrations over the top level. */
    void setupMigrationsRow();

    /** Called by the close button. */
    std::function<void()> onCloseRequested;

    juce::Label titleLabel;
    /* Declared before rowsContent, which it shows without owning; the destructor detaches the two. */
    juce::Viewport viewport;
    RowsContent rowsContent;
    juce::Label preferencesSectionLabel, systemSectionLabel;
    SettingCard forceVolumeCard, graphLayoutCard, bufferDefenseCard, animationCard, migrationsCard;
    /* The first two are always created by the constructor; the last two stay null when the state
       has no such parameter, so check before use. */
    std::unique_ptr<RoundedDropDownContainer> forceVolumeDropdown, graphLayoutDropdown, bufferDefenseDropdown, animationDropdown;
    HorizontalButton migrationsButton { "migrations" };
    ToggleIconButtonComponent closeButton;
    /* Null unless a dialog opened from this panel has not yet been closed. */
    std::unique_ptr<MigrationDialog> migrationDialog;
    /* Stays at -1 when no registry was found, which tells the destructor to skip the removal. */
    int registryListenerId = -1;

    /** Tests: the parameters the panel listens to. */
    const juce::StringArray& getListenedParameters() const noexcept { return listenedParameters; }

private:
    void dropdownChanged (RoundedDropDownContainer* dropdown, int selectedIndex) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void handleAsyncUpdate() override;
    void layoutRows();
    void setBoolParameter (const juce::String& id, bool on);
    bool boolParameter (const juce::String& id) const;

    juce::AudioProcessorValueTreeState& valueTreeState;
    std::unique_ptr<MenuLookAndFeel> menuLookAndFeel;
    /* Points into the processor and is not owned; null when the processor is of another type. */
    Migration::Registry* registry = nullptr;
    /* Holds exactly the ids registered with addParameterListener(), so the destructor removes the
       same set. */
    juce::StringArray listenedParameters;
    /* True while the panel itself changes a list or selection; dropdownChanged() then ignores the
       call. */
    bool updatingDropdowns = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsGeneralPanel)
};
