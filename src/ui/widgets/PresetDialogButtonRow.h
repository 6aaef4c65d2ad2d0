#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Button row of the two-button preset dialogs: cancel at the left, the action at the right,
    both bw wide. Where that would make them overlap in a narrow dialog, both shrink to share
    the row with a 10 px gap. */
struct PresetDialogButtonRow
{
    juce::Rectangle<int> cancel, action;
    static PresetDialogButtonRow layout (int width, int height, int buttonWidth);
};
