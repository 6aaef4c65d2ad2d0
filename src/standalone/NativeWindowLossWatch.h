#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Tells when the native window of a component on the desktop is destroyed by someone else (a
    tool, a broken window manager). JUCE's X11 peer ignores that notice and carries on without a
    window, so a program whose only window it was could no longer be seen or quit. The watch reads
    the notice through an X connection of its own, from the message loop. JUCE replacing the window
    itself (some style changes make a new one) is not a loss: the new window is watched instead.
    Does nothing where there is no X11 display. */
class NativeWindowLossWatch
{
public:
    /** onLost is called on the message thread, once, after the window has gone. */
    NativeWindowLossWatch (juce::Component& window, std::function<void()> onLost);
    ~NativeWindowLossWatch();

    /** Starts watching the component's current native window; nothing while it has none. */
    void watchCurrentWindow();

private:
    void readNotices();
    juce::pointer_sized_uint currentHandle() const;

    juce::Component::SafePointer<juce::Component> window;
    std::function<void()> onLost;
    void* connection = nullptr;
    juce::pointer_sized_uint watchedHandle = 0;
    bool reported = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeWindowLossWatch)
};
