/*
 * Moves a caption left by a fixed step per tick; the owner supplies textWidth, calls advance()
 * from its timer and repaints when that returns true.
 */
#include "ui/widgets/MarqueeTextState.h"

#include <cmath>

int MarqueeTextState::pauseTickCount() const
{
    return (int) std::lround ((double) updateHz * (double) pauseSeconds);
}

bool MarqueeTextState::setScrolling (bool shouldScroll)
{
    if (scrolling == shouldScroll)
        return false;

    scrolling = shouldScroll;
    offset = 0.0f;
    pauseTicks = pauseTickCount();
    return true;
}

bool MarqueeTextState::advance()
{
    if (pauseTicks > 0)
    {
        --pauseTicks;
        return false;
    }

    // Rates below 2 count as 1, which rules out division by zero.
    const auto rate = updateHz < 2 ? 1 : updateHz;
    offset += pixelsPerSecond / (float) rate;

    // Here the second copy stands exactly where the first began, so the jump to 0 is not seen. A
    // 200 pixel text with the default gap wraps at 260, then pauses 30 ticks.
    if (offset >= (float) textWidth + gapPx)
    {
        offset = 0.0f;
        pauseTicks = pauseTickCount();
    }

    return true;
}

void MarqueeTextState::paint (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                              juce::Justification justification, bool) const
{
    if (text.isEmpty() || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    if (! scrolling)
    {
        g.drawText (text, area, justification, true);
        return;
    }

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);
    // Ten spare pixels keep the text from being cut at its measured width.
    const auto boxWidth = (float) textWidth + 10.0f;
    const auto firstX = (float) area.getX() - offset;
    const auto y = (float) area.getY();
    const auto h = (float) area.getHeight();
    g.drawText (text, juce::Rectangle<float> (firstX, y, boxWidth, h), juce::Justification::centredLeft, false);
    g.drawText (text, juce::Rectangle<float> (firstX + (float) textWidth + gapPx, y, boxWidth, h),
                juce::Justification::centredLeft, false);
}
