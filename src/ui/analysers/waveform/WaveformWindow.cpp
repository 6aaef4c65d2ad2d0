/*
 * Passes a title, a kind, sizes and the processor and parameter tree to the timed analyser base,
 * then sets aspect-bound sizes.
 */
#include "ui/analysers/waveform/WaveformWindow.h"

namespace ZAROWindowing
{
WaveformWindow::WaveformWindow (ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : TimedAnalyserWindow ("Waveform", Waveform, 600, 400, GraphKind::waveform, processorToUse, treeToUse)
{
}

void WaveformWindow::setupWindowProperties()
{
    setFixedAspectSize (800, 400, 400, 1200, 300, 800);
}
} // namespace ZAROWindowing
