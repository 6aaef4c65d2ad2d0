/*
 * Sets the loudness pop-out's opening size and resize limits, and has the window hold its content
 * without owning it.
 */
#include "ui/analysers/meters/LoudnessMeterWindow.h"

namespace ZAROWindowing
{
LoudnessMeterWindow::LoudnessMeterWindow (ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : AnalyserPopOutWindow ("Loudness Meter", LoudnessMeter, 555, 300, GraphKind::loudness, processorToUse, treeToUse)
{
}

void LoudnessMeterWindow::setupWindowProperties()
{
    sizeConstrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
    sizeConstrainer->setSizeLimits (580, 300, 750, 400);
    // The window keeps only this raw pointer, so the constrainer lives in a member rather than a
    // local.
    setConstrainer (sizeConstrainer.get());
    setResizable (true, true);
    centreWithSize (580, 300);
}

void LoudnessMeterWindow::createContentComponent()
{
    AnalyserPopOutWindow::createContentComponent();
    setContentNonOwned (getContentComponent(), true);
}
} // namespace ZAROWindowing
