/*
 * Builds the spectrogram's analyser window from a localised title, a graph kind and a starting
 * size, then holds it to fixed-aspect size limits.
 */
#include "ui/analysers/spectrogram/SpectrogramWindow.h"

#include "ui/foundation/LocaleManager.h"

namespace ZAROWindowing
{
SpectrogramWindow::SpectrogramWindow (ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : TimedAnalyserWindow (localeText ("spectrogram_title"), Spectrogram, 800, 500, GraphKind::spectrogram, processorToUse, treeToUse)
{
}

void SpectrogramWindow::setupWindowProperties()
{
    setFixedAspectSize (900, 560, 520, 1800, 340, 1200);
}
} // namespace ZAROWindowing
