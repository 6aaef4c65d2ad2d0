#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace mendora::test
{
/** What a window manager sees of a desktop window, read with xprop as another client would. */
namespace WindowManagerProbe
{
/** The window's X11 id as xprop and xdotool take it; empty without a peer. */
juce::String windowId (juce::Component& window);

/** The frame the window manager put around the window, from its _NET_FRAME_EXTENTS; empty
    while it has put none. */
juce::BorderSize<int> frameOf (juce::Component& window);

/** On screen inside the frame the window manager gave it, at a position that has settled. */
bool framedAndSettled (juce::Component& window);

/** The program-specified part of the window's WM_NORMAL_HINTS: (0, 0) sizes and a 0 ratio
    where the hints say nothing. */
struct SizeHints
{
    juce::Point<int> minimum, maximum;
    double minimumAspect = 0.0, maximumAspect = 0.0;
};

SizeHints sizeHintsOf (juce::Component& window);

/** Asks the window manager to resize the window as a person dragging its frame would. */
void resizeThroughWindowManager (juce::Component& window, int width, int height);
} // namespace WindowManagerProbe
} // namespace mendora::test
