#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ZAROLimiterAudioProcessor;

/** The status strip along the bottom of the main editor. Carries the language button, the
    only control that changes the interface language: a choice is stored in
    "current_language" and loaded into the LocaleManager. */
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
    void localeChanged() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void refreshThemeColours() override;
    void timerCallback() override;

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
    HorizontalButtonWToggle* getLanguageButton() noexcept { return languageButton.get(); }

private:
    bool isOnMessageThread() const;

    juce::AudioProcessorValueTreeState& parameters;
    ZAROLimiterAudioProcessor& processor;

    std::unique_ptr<juce::LookAndFeel_V4> languageMenuLookAndFeel;
    std::unique_ptr<HorizontalButtonWToggle> languageButton;
    juce::StringArray languageCodes, languageLabels;
    int selectedLanguageIndex = 0;
    bool listensToLanguage = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (BottomBarPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomBarPanel)
};
