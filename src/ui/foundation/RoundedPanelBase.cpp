#include "ui/foundation/RoundedPanelBase.h"

#include "ui/constants/TemplateConstantsV2.h"

void RoundedPanelBase::paint (juce::Graphics& g)
{
    g.setColour (TemplateConstantsV2::RoundedPanel::DEFAULT_BACKGROUND);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
    paintContent (g);
}
