#pragma once

#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace ZAROWindowing
{
/** The polar sample display with its meters, fed from the window's own cursor of the polar
    sample ring. */
class PolarSampleWindow : public TimedAnalyserWindow
{
public:
    PolarSampleWindow (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    void setupWindowProperties() override;
};
} // namespace ZAROWindowing
