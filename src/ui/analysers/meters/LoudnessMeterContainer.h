#pragma once

#include "ui/analysers/meters/LinearRampSmoother.h"
#include "ui/analysers/meters/LoudnessPanelValues.h"
#include "ui/analysers/meters/LoudnessQuadValueSection.h"
#include "ui/analysers/meters/MeterSectionWithSlider.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/widgets/ToggleButtonContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class ZAROLimiterAudioProcessor;

/** The loudness panel: momentary, short-term, integrated loudness and loudness range of the
    input, the output and their difference, the true peaks of both sides as meters, a switch
    on "loudnessMeterEnabled" and a reset of all loudness measurements.

    Every 16 ms, while it has a parent and the switch is on, it takes the processor's twelve
    published values (non-finite ones as their floors) as targets of six-step ramps, so a
    change shows within about 96 ms. With the switch off the displayed values stay as they
    are, but the readouts show "---" and the true-peak bars are empty: nothing is measured.

    The five sections stand side by side, as tall as the panel, where its width holds them;
    a narrower panel (the correction panel's analyser strip) puts them in rows at their least
    height, and scrolls them where its height does not hold those rows. */
class LoudnessMeterContainer : public RoundedPanelBase,
                               public juce::Timer,
                               public LocaleListener,
                               public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Every host builds source 1 without the panel flag. */
    enum class Source
    {
        Editor = 0,
        Analyser = 1
    };

    /** The look-and-feel is not applied; the panel paints nothing of its own and lays its
        children out without a margin. */
    LoudnessMeterContainer (const juce::String& name, ZAROLimiterAudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& tree, juce::LookAndFeel* lookAndFeel, Source source,
                            bool panelFlag);
    ~LoudnessMeterContainer() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void timerCallback() override;
    void localeChanged() override;
    void parameterChanged (const juce::String&, float) override {}

    /** The reset button's action: the processor restarts every loudness measurement and the
        panel shows the reset values at once. */
    void resetLoudness();

    const LoudnessPanelValues::Values& getDisplayedValues() const noexcept { return displayed; }
    LoudnessQuadValueSection& getInputSection() const noexcept { return *inputSection; }
    LoudnessQuadValueSection& getOutputSection() const noexcept { return *outputSection; }
    LoudnessQuadValueSection& getDeltaSection() const noexcept { return *deltaSection; }
    MeterSectionWithSlider& getInputTruePeakSection() const noexcept { return *inputTruePeakSection; }
    MeterSectionWithSlider& getOutputTruePeakSection() const noexcept { return *outputTruePeakSection; }
    ToggleButtonContainer& getResetButton() const noexcept { return *resetButton; }
    ToggleButtonContainer& getEnableSwitch() const noexcept { return *enableSwitch; }
    /** Scrolls the sections where the panel cannot show them all at once. */
    juce::Viewport& getSectionView() noexcept { return sectionView; }

    static constexpr const char* enabledParameterId = "loudnessMeterEnabled";

private:
    void refreshSections();
    bool measuringEnabled() const;
    std::function<float()> displayedGetter (size_t index) const;
    std::function<float()> deltaGetter (size_t index) const;
    std::function<float()> truePeakGetter (size_t index) const;
    std::unique_ptr<MeterSectionWithSlider> makeTruePeakSection (const juce::String& title, size_t leftIndex);

    const Source source;
    const bool panelFlag;
    juce::String name;
    ZAROLimiterAudioProcessor& processor;
    // A window left to the message thread may outlive the processor: read it only while this is true.
    const std::shared_ptr<std::atomic<bool>> processorAlive;
    juce::AudioProcessorValueTreeState& valueTreeState;

    // The five sections sit on sectionArea, which sectionView scrolls where the panel is too
    // small to hold them all (see resized).
    juce::Component sectionArea;
    juce::Viewport sectionView;

    std::unique_ptr<LoudnessQuadValueSection> inputSection;
    std::unique_ptr<MeterSectionWithSlider> inputTruePeakSection;
    std::unique_ptr<LoudnessQuadValueSection> outputSection;
    std::unique_ptr<MeterSectionWithSlider> outputTruePeakSection;
    std::unique_ptr<LoudnessQuadValueSection> deltaSection;
    std::unique_ptr<ToggleButtonContainer> resetButton;
    std::unique_ptr<ToggleButtonContainer> enableSwitch;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enableAttachment;

    LoudnessPanelValues::Values displayed;
    bool showingMeasurements = true;
    std::array<LinearRampSmoother, LoudnessPanelValues::count> smoothers;

    // The 16 ms readout clock runs only while the panel is on screen.
    void followScreen();
    OnScreenWatcher onScreen { *this, [this] { followScreen(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessMeterContainer)
};
