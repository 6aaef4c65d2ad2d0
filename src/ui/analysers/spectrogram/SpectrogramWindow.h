#pragma once

#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace ZAROWindowing
{
/** The spectrogram, which drains the window's own consumer of the spectrum buffer itself; its
    title stays in the language of the moment it was made. */
class SpectrogramWindow : public TimedAnalyserWindow
{
public:
    SpectrogramWindow (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    void setupWindowProperties() override;
};
} // namespace ZAROWindowing
