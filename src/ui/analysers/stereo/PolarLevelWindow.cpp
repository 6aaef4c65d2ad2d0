/*
 * Configures the polar level window: the constructor gives the base its title and graph kind, and
 * setupWindowProperties makes it resizable and centred.
 */
#include "ui/analysers/stereo/PolarLevelWindow.h"

namespace ZAROWindowing
{
PolarLevelWindow::PolarLevelWindow (ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : TimedAnalyserWindow ("Polar Level", PolarLevel, 532, 400, GraphKind::polarLevel, processorToUse, treeToUse)
{
}

void PolarLevelWindow::setupWindowProperties()
{
    setResizable (true, true);
    centreWithSize (800, 600);
}
} // namespace ZAROWindowing
