#pragma once

#include "ui/editor/NavigationCardButton.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ZAROLimiterAudioProcessor;
class ZAROLimiterAudioProcessorEditorV2;

/** The navigation column's cards: correction EQ and graphs as cards, meters, help and split as
    tiles, each bound to its view parameter so a host or preset change switches like a click. */
class NavigationPanel : public RoundedPanelBase,
                        public Theme::ThemeRefreshable,
                        private juce::Button::Listener,
                        private juce::AudioProcessorValueTreeState::Listener,
                        private LocaleListener
{
public:
    NavigationPanel (juce::AudioProcessorValueTreeState& state, ZAROLimiterAudioProcessor& processor, ZAROLimiterAudioProcessorEditorV2* editor);
    ~NavigationPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;

    void configureNavigationCard (NavigationCardButton& card, const juce::String& title, const juce::String& description, bool powerToggleVisible);
    void hideAllNavigationButtons();

    std::unique_ptr<NavigationCardButton> eqCard, graphsCard, metersCard, helpCard, splitCard;

    float getDividerY() const noexcept { return dividerY; }

    static const char* metersGlyph;
    static const char* splitGlyph;

private:
    void buttonClicked (juce::Button* button) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;
    void applyTexts();
    /** One caption height for the row of tiles: the smallest at which each caption fits. */
    void shareTileCaptionHeight();
    void showPowerState (NavigationCardButton* card, bool on);

    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::AudioProcessorValueTreeState* correctionTree = nullptr;
    ZAROLimiterAudioProcessorEditorV2* editor = nullptr;
    ZezUdeLookAndFeel lookAndFeel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> graphsAttachment, helpAttachment, metersAttachment,
        splitAttachment, eqAttachment;
    float dividerY = 0.0f, dividerWidth = 0.0f, dividerThickness = 2.0f;

    // Host automation of the two power switches may arrive on the audio thread.
    ParameterValueRelay tooltipRelay { [this] (float value) { showPowerState (helpCard.get(), value > 0.5f); } };
    ParameterValueRelay correctionRelay { [this] (float value) { showPowerState (eqCard.get(), value > 0.5f); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationPanel)
};

/** The frame of the navigation column; the main editor owns both panels it holds. */
class NavigationMasterPanel : public RoundedPanelBase,
                              public Theme::ThemeRefreshable
{
public:
    NavigationMasterPanel (NavigationPanel* navigation, juce::Component* windowButtons);
    ~NavigationMasterPanel() override = default;

    void resized() override;
    void refreshThemeColours() override;

    NavigationPanel* navigationPanel = nullptr;
    juce::Component* windowButtonPanel = nullptr;
};
