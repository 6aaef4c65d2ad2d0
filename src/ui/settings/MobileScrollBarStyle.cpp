/*
 * Makes a viewport's scroll bars take no room, draw nothing and catch no clicks.
 */
#include "ui/settings/MobileScrollBarStyle.h"

namespace MobileScrollBarStyle
{
void applyToViewport (juce::Viewport& viewport)
{
    // The last two arguments allow scrolling without a visible bar: vertically yes, horizontally
    // no.
    viewport.setScrollBarsShown (false, false, true, false);
    viewport.setScrollBarThickness (0);

    for (auto* bar : { &viewport.getVerticalScrollBar(), &viewport.getHorizontalScrollBar() })
    {
        bar->setAutoHide (true);
        bar->setVisible (false);
        bar->setInterceptsMouseClicks (false, false);
        for (const auto id : { juce::ScrollBar::backgroundColourId, juce::ScrollBar::thumbColourId, juce::ScrollBar::trackColourId })
            bar->setColour (id, juce::Colours::transparentBlack);
        bar->repaint();
    }
}
} // namespace MobileScrollBarStyle
