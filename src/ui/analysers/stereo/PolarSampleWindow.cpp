/*
 * Passes the title and graph kind to the base window, then makes the window resizable and centres
 * it at 800 by 600.
 */
#include "ui/analysers/stereo/PolarSampleWindow.h"

namespace ZAROWindowing
{
PolarSampleWindow::PolarSampleWindow (ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : TimedAnalyserWindow ("Polar Sample", PolarSample, 532, 400, GraphKind::polarSample, processorToUse, treeToUse)
{
}

void PolarSampleWindow::setupWindowProperties()
{
    setResizable (true, true);
    centreWithSize (800, 600);
}
} // namespace ZAROWindowing
