#pragma once

#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace ZAROWindowing
{
/** The waveform history, which drains the waveform ring itself; the window's tick only hands
    it the sample rate. */
class WaveformWindow : public TimedAnalyserWindow
{
public:
    WaveformWindow (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    void setupWindowProperties() override;
};
} // namespace ZAROWindowing
