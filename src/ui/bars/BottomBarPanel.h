/*
 * Declares the panel that owns the bottom strip's child controls and keeps them in step with
 * parameters, locale and theme. Parameter values that may change on the audio thread pass through
 * two relays, whose callbacks refresh the audio player notice or re-read the stored language. The
 * user's own choice travels the other way, from the language button through a popup menu to
 * handleLanguageMenuResult. The parameter tree and processor are borrowed, while the widgets are
 * held by value or by unique_ptr.
 */
#pragma once

#include "services/migration/MigrationDialog.h"
#include "ui/bars/BottomMenuComponent.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A forward declaration is enough because the panel holds no more than a reference to the
// processor.
class ZAROLimiterAudioProcessor;

/** The status strip along the bottom of the main editor: MENU control, language button (the
    only control that changes the interface language: a choice is stored in "current_language"
    and loaded into the LocaleManager), blackout switch, status notices and migration pill. */
class BottomBarPanel : public RoundedPanelBase,
                       public Theme::ThemeRefreshable,
                       public LocaleListener,
                       public juce::AudioProcessorValueTreeState::Listener,
                       public juce::Timer
{
public:
    BottomBarPanel (juce::AudioProcessorValueTreeState& parameters, ZAROLimiterAudioProcessor& processor);
    ~BottomBarPanel() override;

    void resized() override;
    void paintContent (juce::Graphics& g) override;
    void localeChanged() override;
    // JUCE calls this on whichever thread changes the value, so widget work belongs in the relay
    // callbacks and not here.
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void refreshThemeColours() override;
    void applyThemeColours();
    void timerCallback() override;

    // Notices and migration pill.
    void updateInternalAudioPlayerNotice (bool enabled);
    void updatePeakDetectionForceNotice();
    void updateMigratePill();
    void showMigrationDialog();

    // Language menu.
    void setupLanguageDropdown();
    void syncLanguageSelectionFromState();
    void showLanguagePopupMenu();
    /** The menu as shown: one item per language, id = index + 1, the selection ticked. */
    juce::PopupMenu buildLanguageMenu() const;
    /** What choosing menu item `itemId` does (0 = dismissed). */
    void handleLanguageMenuResult (int itemId);

    const juce::StringArray& getLanguageCodes() const noexcept { return languageCodes; }
    const juce::StringArray& getLanguageLabels() const noexcept { return languageLabels; }
    int getSelectedLanguageIndex() const noexcept { return selectedLanguageIndex; }
    // The pointer getters lend what the panel's unique_ptrs hold, so callers must not delete the
    // result, and it is null while the matching member is empty.
    HorizontalButtonWToggle* getLanguageButton() noexcept { return languageButton.get(); }
    BottomMenuComponent* getMenuComponent() noexcept { return menuComponent.get(); }
    ToggleIconButtonComponent* getBlackoutButton() noexcept { return blackoutButton.get(); }
    HorizontalButton* getMigratePill() noexcept { return migratePill.get(); }
    MigrationDialog* getMigrationDialog() noexcept { return migrationDialog.get(); }
    bool isMigratePillShown() const noexcept { return migratePillShown; }
    juce::Label& getPeakDetectionNotice() noexcept { return peakDetectionNotice; }
    juce::Label& getAudioPlayerNotice() noexcept { return audioPlayerNotice; }
    juce::LookAndFeel* getLanguageMenuLookAndFeel() noexcept { return languageMenuLookAndFeel.get(); }

private:

    void handleBlackoutClick();

    // Both references are borrowed, so the parameter tree and the processor must outlive the
    // panel.
    juce::AudioProcessorValueTreeState& parameters;
    ZAROLimiterAudioProcessor& processor;

    juce::Label peakDetectionNotice, audioPlayerNotice;
    bool peakDetectionNoticeShown = false, audioPlayerNoticeShown = false;
    std::unique_ptr<BottomMenuComponent> menuComponent;
    std::unique_ptr<ToggleIconButtonComponent> blackoutButton;
    // Declared before languageButton, so it is destroyed after the button.
    std::unique_ptr<juce::LookAndFeel_V4> languageMenuLookAndFeel;
    std::unique_ptr<HorizontalButtonWToggle> languageButton;
    juce::StringArray languageCodes, languageLabels;
    // Zero-based, unlike the ids of the menu items.
    int selectedLanguageIndex = 0;
    bool listensToLanguage = false;

    std::unique_ptr<HorizontalButton> migratePill;
    std::unique_ptr<MigrationDialog> migrationDialog;
    int migrationDialogsShown = 0;
    int migrationListenerId = -1;
    bool migratePillShown = false;
    size_t migrationRecordsSeen = 0;

    // Host automation may change these on the audio thread.
    ParameterValueRelay demoPlayerRelay { [this] (float value) { updateInternalAudioPlayerNotice (value > 0.5f); } };
    // The relayed number is ignored and the selection is read again from the state. Both relays
    // are declared after the widgets, so they are destroyed before the controls their callbacks
    // touch; keep them below those members.
    ParameterValueRelay languageRelay { [this] (float) { syncLanguageSelectionFromState(); } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (BottomBarPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomBarPanel)
};
