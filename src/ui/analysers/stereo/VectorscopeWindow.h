#pragma once

#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace ZAROWindowing
{
/** The vectorscope with its correlation and balance meters, fed from the window's own cursor
    of the vectorscope ring. */
class VectorscopeWindow : public TimedAnalyserWindow
{
public:
    VectorscopeWindow (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    void setupWindowProperties() override;
};
} // namespace ZAROWindowing
