#pragma once

#include "services/UserManualDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A top-level window that owns a UserManualDialog and deletes itself when closed (or when the
    application shuts down with it still open). Independent of the editor. */
class UserManualWindow : public juce::DocumentWindow,
                         private juce::DeletedAtShutdown
{
public:
    UserManualWindow (const juce::String& title, juce::Colour background, int buttons);
    void closeButtonPressed() override;
};
