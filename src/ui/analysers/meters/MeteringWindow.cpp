#include "ui/analysers/meters/MeteringWindow.h"

#include "ui/analysers/graph_panel/AnalyserContainerFactory.h"
#include "ui/analysers/meters/MeterContainerWithSliders.h"
#include "ui/constants/TemplateConstantsV2.h"

namespace ZAROWindowing
{
MeteringWindow::MeteringWindow (ZAROLimiterAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& treeToUse)
    : AnalyserPopOutWindow ("Metering", Metering, 400, 350, GraphKind::metering, processorToUse, treeToUse)
{
}

void MeteringWindow::setupWindowProperties()
{
    centreWithSize (335, 370);
    setResizable (true, true);
    // No smaller than the meters' tile content: the three columns keep their titles whole.
    setResizeLimits (335, 160, 4096, 4096);
}

void MeteringWindow::createContentComponent()
{
    clearContentComponent();
    auto content = AnalyserContainerFactory::create (getKind(), AnalyserContainerFactory::Host::popOutWindow, processor, tree);
    // The window's own size, not the card's fixed one: the meters grow with the window.
    if (auto* card = dynamic_cast<MeterContainerWithSliders*> (content.get()))
        card->setSectionsFillWidth (true);
    setContentOwned (content.release(), true);
}

juce::Colour MeteringWindow::getLiveWindowBackgroundColour() const { return TemplateConstantsV2::CorePalette::NEAR_BLACK; }
} // namespace ZAROWindowing
