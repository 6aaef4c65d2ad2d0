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

void UserManualWindow::closeAllThen (std::function<void()> done)
{
    auto& desktop = juce::Desktop::getInstance();
    juce::Array<juce::Component::SafePointer<UserManualWindow>> open;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<UserManualWindow*> (desktop.getComponent (i)))
            open.add (window);

    for (auto& window : open)
        delete window.getComponent();

    UserManualDialog::afterClosedWebViewsAreGone (std::move (done));
}
