#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class ZAROLimiterAudioProcessor;

/** The floating card of eight toggles, one per pop-out analyser window. Each toggle is bound
    to the parameter that records whether its window is open; switching it opens or closes the
    window through the processor. */
class GraphButtonPopup : public RoundedPanelBase,
                         public Theme::ThemeRefreshable,
                         public juce::Button::Listener,
                         public juce::AudioProcessorValueTreeState::Listener,
                         public LocaleListener
{
public:
    GraphButtonPopup (juce::AudioProcessorValueTreeState& parameters, ZAROLimiterAudioProcessor& processor);
    ~GraphButtonPopup() override;

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    std::function<void()> onClose;

    /** Toggles in the order vectorscope, polar sample, polar level, spectrum, spectrogram,
        waveform, metering, loudness. */
    juce::Button* getToggle (int index) const noexcept;
    HorizontalButton& getCloseButton() noexcept { return *closeButton; }
    HorizontalButtonWToggle& getLoudnessToggle() noexcept { return *loudnessToggle; }

    static constexpr int toggleCount = 8;

private:
    void applyLoudnessMeterSwitch (bool on);
    void openOrClose (int index, bool on);

    juce::AudioProcessorValueTreeState& parameters;
    ZAROLimiterAudioProcessor& processor;
    ZezUdeLookAndFeel lookAndFeel;

    RoundedPanelBase backdrop, backdropOverlay;
    std::unique_ptr<HorizontalButton> closeButton;
    std::array<std::unique_ptr<HorizontalButton>, 7> windowToggles;
    std::unique_ptr<HorizontalButtonWToggle> loudnessToggle;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, toggleCount> attachments;
    bool listensToLoudnessMeter = false;

    // Host automation may switch the meter on the audio thread.
    ParameterValueRelay loudnessMeterRelay { [this] (float value) { applyLoudnessMeterSwitch (value > 0.5f); } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (GraphButtonPopup)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphButtonPopup)
};
