/*
 * Gives a viewport a thin, themed vertical scroll bar on a transparent background.
 */
#include "ui/editor/MobileScrollBarStyle.h"

#include "ui/constants/TemplateConstantsV2.h"

namespace MobileScrollBarStyle
{
void applyToViewport (juce::Viewport& viewport)
{
    // The third flag keeps vertical scrolling working even while the bar is hidden; horizontally
    // there is neither bar nor scrolling.
    viewport.setScrollBarsShown (true, false, true, false);
    viewport.setScrollBarThickness (thickness);

    auto& bar = viewport.getVerticalScrollBar();
    bar.setColour (juce::ScrollBar::thumbColourId, TemplateConstantsV2::ColorPanel::SCROLLBAR_THUMB);
    bar.setColour (juce::ScrollBar::trackColourId, TemplateConstantsV2::ColorPanel::SCROLLBAR_TRACK);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);
    bar.repaint();
}
} // namespace MobileScrollBarStyle
