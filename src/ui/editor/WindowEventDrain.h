#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Dispatches window-system events that have reached the process but wait undispatched.

    JUCE's X11 code reads its events when the display connection has new bytes to read. Any
    call that waits on the display (the sync when a window closes, a property query, the paint
    bookkeeping of every frame) reads whatever arrived meanwhile into Xlib's own queue, where it
    then waits for the next bytes from the display: the exposure of a closed file chooser stayed
    undispatched, and the chooser's picture on the editor, until the next click.

    Checked at every vertical blank of the component's window. The dispatch itself is posted,
    so an event that closes a window never deletes it inside its own blank. Does nothing where
    there is no X11 display. Message thread. */
class WindowEventDrain : private juce::AsyncUpdater
{
public:
    explicit WindowEventDrain (juce::Component& component);
    ~WindowEventDrain() override;

    /** Events read from the display and not yet dispatched (0 without an X11 display). */
    static int getNumWaitingEvents();

    /** Dispatches them now, as a readable display connection would. */
    static void dispatchWaitingEvents();

private:
    void handleAsyncUpdate() override;

    juce::VBlankAttachment blankAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowEventDrain)
};
