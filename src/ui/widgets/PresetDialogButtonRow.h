#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Button row of the two-button preset dialogs: cancel at the left, the action at the right,
    both bw wide. Where that would make them overlap in a narrow dialog, both shrink to share
    the row with a 10 px gap. */
struct PresetDialogButtonRow
{
    juce::Rectangle<int> cancel, action;
    static PresetDialogButtonRow layout (int width, int height, int buttonWidth);

    /** The same with a width of each button's own (a longer caption in some languages). */
    static PresetDialogButtonRow layout (int width, int height, int cancelWidth, int actionWidth);

    /** Gives both pills the dialog's contrast text colour. */
    static void applyPillTextColour (juce::TextButton& action, juce::TextButton& cancel);

    /** The dialogs' close protocol: leave the parent now, run the one chosen callback from the
        message loop (the dialog may be deleted by then). */
    static void detachAndPost (juce::Component& dialog, std::function<void()> callback);
};
