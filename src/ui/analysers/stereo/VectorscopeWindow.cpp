/*
 * Sets up the vectorscope window with a size of 800 by 600, and makes it resizable and centred in
 * setupWindowProperties.
 */
#include "ui/analysers/stereo/VectorscopeWindow.h"

namespace ZAROWindowing
{
VectorscopeWindow::VectorscopeWindow (ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : TimedAnalyserWindow ("Vectorscope", Vectorscope, 800, 600, GraphKind::vectorscope, processorToUse, treeToUse)
{
}

void VectorscopeWindow::setupWindowProperties()
{
    setResizable (true, true);
    centreWithSize (800, 600);
}
} // namespace ZAROWindowing
