#pragma once

#include "ui/analysers/graph_panel/WindowingFramework.h"

namespace ZAROWindowing
{
/** The input, output and drive meters, which read the visualization engine's slot 1 on their
    own timer. The meter card is the window's own content, without a frame, and the window's
    background follows the theme. */
class MeteringWindow : public AnalyserPopOutWindow
{
public:
    MeteringWindow (ZAROLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);

    void setupWindowProperties() override;
    void createContentComponent() override;
    juce::Colour getLiveWindowBackgroundColour() const override;

protected:
    bool switchesAnalyserWithVisibility() const override { return false; }
};
} // namespace ZAROWindowing
