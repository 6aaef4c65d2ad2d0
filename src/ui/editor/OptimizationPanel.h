#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ZAROLimiterAudioProcessor;

/** The diagnostics of the processing: load, block time and the audio-health counters, read
    from the processor every 100 ms while the panel is showing. */
class OptimizationPanel : public juce::Component,
                          public Theme::ThemeRefreshable,
                          public LocaleListener,
                          private juce::Timer
{
public:
    static constexpr int refreshIntervalMs = 100;

    OptimizationPanel (juce::AudioProcessorValueTreeState& state, ZAROLimiterAudioProcessor& processor);
    ~OptimizationPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** Reads the processor's figures now. */
    void refreshMetrics();

    /** The figures as shown, for the rows and for tests. */
    struct Metric
    {
        juce::String label, value;
    };
    const std::vector<Metric>& getMetrics() const noexcept { return metrics; }
    const juce::String& getStatusText() const noexcept { return statusText; }

    HorizontalButton resetCpuButton { "resetCpu" }, resetGlitchButton { "resetGlitch" };

private:
    void timerCallback() override;
    void updateTimer();

    ZAROLimiterAudioProcessor& processor;
    std::vector<Metric> metrics;
    juce::String statusText;
    juce::Colour statusColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationPanel)
};
