#pragma once

#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace ZAROWindowing
{
/** The spectrum, fed from the window's own consumer of the spectrum buffer; it keeps the
    aspect ratio of its 532 x 400 size. */
class FFTWindow : public TimedAnalyserWindow
{
public:
    FFTWindow (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    void setupWindowProperties() override;
};
} // namespace ZAROWindowing
