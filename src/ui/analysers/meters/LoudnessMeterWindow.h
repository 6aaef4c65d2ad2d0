#pragma once

#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace ZAROWindowing
{
/** The loudness panel, which reads the processor's loudness values on its own timer; between
    580 x 300 and 750 x 400. */
class LoudnessMeterWindow : public AnalyserPopOutWindow
{
public:
    LoudnessMeterWindow (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    void setupWindowProperties() override;
    void createContentComponent() override;

protected:
    bool switchesAnalyserWithVisibility() const override { return false; }
};
} // namespace ZAROWindowing
