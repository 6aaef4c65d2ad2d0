#include "services/UserManualWindow.h"

UserManualWindow::UserManualWindow (const juce::String& title, juce::Colour background, int buttons)
    : juce::DocumentWindow (title, background, buttons)
{
}

void UserManualWindow::closeButtonPressed()
{
    // Deleting from inside the close handler is left to the next message-loop turn.
    setVisible (false);
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<UserManualWindow> (this)]
    {
        delete safe.getComponent();
    });
}
