/*
 * Gives the timed analyser window its spectrum kind and its fixed-aspect sizes; all other
 * behaviour comes from the base class.
 */
#include "ui/analysers/spectrum/FFTWindow.h"

namespace ZAROWindowing
{
FFTWindow::FFTWindow (ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : TimedAnalyserWindow ("FFTWindow", Spectrum, 390, 280, GraphKind::spectrum, processorToUse, treeToUse)
{
}

void FFTWindow::setupWindowProperties()
{
    setFixedAspectSize (532, 400, 320, 1600, 280, 1200);
}
} // namespace ZAROWindowing
