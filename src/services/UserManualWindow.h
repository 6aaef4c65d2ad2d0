#pragma once

#include "services/UserManualDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A top-level window that owns a UserManualDialog and deletes itself when closed (or when the
    application shuts down with it still open). Independent of the editor. */
class UserManualWindow : public juce::DocumentWindow,
                         private juce::DeletedAtShutdown
{
public:
    UserManualWindow (const juce::String& title, juce::Colour background, int buttons);
    void closeButtonPressed() override;

    /** Closes every open manual window, then calls done once their web views are gone. A web
        view's thread waits for the message loop to answer it, so an application quits through
        this: deleted after the loop has ended, a web view can wait for that answer forever. */
    static void closeAllThen (std::function<void()> done);
};
