#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ZAROLimiterAudioProcessor;

/** The processor's real-time diagnostics as a column of rows (CPU load, peak, average, block
    time, buffer use, latency, dropouts, spikes, overruns), two resets and a coloured status
    line; refreshed every 100 ms for the panel's whole life. */
class OptimizationPanel : public RoundedPanelBase,
                          public LocaleListener
{
public:
    OptimizationPanel (juce::AudioProcessorValueTreeState& state, ZAROLimiterAudioProcessor& processor);
    ~OptimizationPanel() override;

    void resized() override;
    /** Any thread. */
    void localeChanged() override;

    /** Reads the processor and rewrites every value, colour and the status line. */
    void updateMetricsDisplay();

    /** Glitch reset: dropouts, spikes and overruns back to 0. */
    void resetGlitchCounters();
    /** CPU reset: peak, history, overload flag, silence-glitch latch and silence total. */
    void resetCpuStatistics();

    /** Adapts a status colour to a light theme (darker, blended towards the text colour). The
        values then take it made readable on the card they stand on (Theme::TextBackdrop). */
    static juce::Colour getContrastingMetricColour (juce::Colour colour);

    /** The picture under the values is painted again at the next refresh (a theme change). */
    void markBackdropStale() noexcept { backdropStale = true; }

    class MetricsUpdateTimer : public juce::Timer
    {
    public:
        explicit MetricsUpdateTimer (OptimizationPanel& owner) : panel (owner) {}
        void timerCallback() override { panel.updateMetricsDisplay(); }

    private:
        OptimizationPanel& panel;
    };

    static constexpr int refreshIntervalMs = 100;

    juce::Label cpuLoadName, cpuLoadValue, peakCpuName, peakCpuValue, averageCpuName, averageCpuValue;
    juce::Label blockTimeName, blockTimeValue, bufferUtilName, bufferUtilValue, latencyName, latencyValue;
    juce::Label statusLabel;
    juce::Label dropoutsName, dropoutsValue, spikesName, spikesValue, overrunsName, overrunsValue;
    HorizontalButton glitchResetButton { "glitchReset" }, cpuResetButton { "cpuReset" };

private:
    juce::String text (const char* const* table) const;
    void setTranslatedTexts();

    juce::AudioProcessorValueTreeState& state;
    ZAROLimiterAudioProcessor& processor;
    ZezUdeLookAndFeel panelLookAndFeel;
    MetricsUpdateTimer timer { *this };
    bool backdropStale = true, wasShowing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationPanel)
};
