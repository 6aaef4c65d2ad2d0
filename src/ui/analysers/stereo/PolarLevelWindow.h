#pragma once

#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace ZAROWindowing
{
/** The polar level display with its meters, fed from the window's own cursor of the polar
    level ring. */
class PolarLevelWindow : public TimedAnalyserWindow
{
public:
    PolarLevelWindow (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    void setupWindowProperties() override;
};
} // namespace ZAROWindowing
