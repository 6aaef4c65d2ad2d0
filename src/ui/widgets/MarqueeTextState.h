#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Scrolling-text state of a one-line caption that is wider than its area: the text runs
    left, followed by a copy after a gap, and every pass starts with a pause. */
struct MarqueeTextState
{
    int updateHz = 30;
    float pixelsPerSecond = 30.0f;
    float gapPx = 60.0f;
    float pauseSeconds = 1.0f;
    int textWidth = 0;
    bool scrolling = false;
    float offset = 0.0f;
    int pauseTicks = 0;

    /** Ticks of the pause at the start of a pass. */
    int pauseTickCount() const;

    /** Stores the flag; a change restarts from offset 0 with a full pause. Returns whether it
        changed. */
    bool setScrolling (bool shouldScroll);

    /** One timer tick while scrolling: counts the pause down, else advances (looping after the
        text and its gap). Returns whether the text moved. */
    bool advance();

    /** Draws the text once (with ellipsis) when not scrolling, else twice, clipped to the
        area, shifted by the offset. The flag is not used. */
    void paint (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                juce::Justification justification, bool unused = false) const;
};
