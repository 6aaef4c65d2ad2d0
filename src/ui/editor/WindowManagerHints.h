#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the desktop's window manager is told about a top-level window with a native frame.
    JUCE's X11 windows replace their size hints with position and size alone whenever they are
    moved or resized, so a window manager would let the user shrink the window below what its
    content needs; the owner hands the limits over again after every move and resize, and after
    every paint that follows a pause (see PaintPauseWatch). */
namespace WindowManagerHints
{
/** Tells the window manager the smallest and largest size of the window's area inside its
    frame (logical pixels) and, when aspectRatio (width / height) is above 0, the ratio it
    keeps, with its current position and size. Does nothing for a window that is not on the
    desktop or where there is no X11 display. */
void setSizeLimits (juce::Component& window, juce::Point<int> minimumSize, juce::Point<int> maximumSize, double aspectRatio = 0.0);

/** The top-left corner of the window's frame on the desktop: the window's own position less
    the frame the window manager put around it (none where it put none). */
juce::Point<int> frameTopLeft (const juce::Component& window);

/** JUCE's X11 peer lets go of its drawing image after a few seconds without a paint and, when it
    makes a new one, sets the window's bounds again: that writes position-and-size hints without
    any move or resize reaching the window. The paint that follows runs in the same turn, so a
    window asks this from its paintOverChildren() and hands its limits over again when told to. */
class PaintPauseWatch
{
public:
    /** True for the first paint and for one that follows a pause long enough for the peer to
        have let go of its image (JUCE waits three seconds; a third of that leaves a margin). */
    bool paintFollowsPause() noexcept;

private:
    static constexpr juce::uint32 pauseMs = 1'000;
    juce::uint32 lastPaintMs = 0;
    bool painted = false;
};
} // namespace WindowManagerHints
