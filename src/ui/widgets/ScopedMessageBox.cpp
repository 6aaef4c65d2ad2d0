/*
 * Shows a JUCE alert without blocking and ties its lifetime to a movable owner. showScopedAsync()
 * builds the window, starts its modal state and returns the owner. The window can end in two ways:
 * a button press dismisses and deletes it, or the owner deletes it first. A safe pointer keeps the
 * second from touching a window already gone.
 */
#include "ui/widgets/ScopedMessageBox.h"

ScopedMessageBox::ScopedMessageBox (juce::AlertWindow* alertToOwn, const juce::MessageBoxOptions& shownWith)
    : alert (alertToOwn), options (shownWith)
{
}

ScopedMessageBox::ScopedMessageBox (ScopedMessageBox&& other) noexcept : alert (other.alert), options (other.options)
{
    // Both objects would otherwise point at the same window, and the destructor of the moved-from
    // one would close it.
    other.alert = nullptr;
}

ScopedMessageBox& ScopedMessageBox::operator= (ScopedMessageBox&& other) noexcept
{
    if (this != &other)
    {
        // The alert held so far is closed before the new one is taken over; the self-check above
        // keeps an object from closing its own.
        close();
        alert = other.alert;
        options = other.options;
        other.alert = nullptr;
    }

    return *this;
}

ScopedMessageBox::~ScopedMessageBox() { close(); }

void ScopedMessageBox::close()
{
    // Deleting a modal component cancels its modal state and drops its callback.
    if (auto* window = alert.getComponent())
        delete window;

    alert = nullptr;
}

namespace MessageBoxes
{
juce::MessageBoxOptions makeOptionsOk (juce::MessageBoxIconType iconType,
                                       const juce::String& title,
                                       const juce::String& message,
                                       const juce::String& buttonText,
                                       juce::Component* associatedComponent)
{
    return juce::MessageBoxOptions()
        .withIconType (iconType)
        .withTitle (title)
        .withMessage (message)
        .withButton (buttonText.isEmpty() ? TRANS ("OK") : buttonText)
        .withAssociatedComponent (associatedComponent);
}

ScopedMessageBox showScopedAsync (const juce::MessageBoxOptions& options, std::function<void (int)> callback)
{
    const auto numButtons = options.getNumButtons();
    auto* window = new juce::AlertWindow (options.getTitle(), options.getMessage(),
                                          options.getIconType(), options.getAssociatedComponent());

    for (int i = 0; i < numButtons; ++i)
    {
        const auto isFirst = i == 0, isLast = i == numButtons - 1;
        // The button's index is also the modal result. Return triggers the first button and Escape
        // the last, so a lone button answers to both.
        window->addButton (options.getButtonText (i), i,
                           isFirst ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress(),
                           isLast ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress());
    }

    auto* modalCallback = callback != nullptr
                              ? juce::ModalCallbackFunction::create ([callback] (int result) { callback (result); })
                              : nullptr;
    // The last argument makes the window delete itself when dismissed, which clears the owner's
    // safe pointer.
    window->enterModalState (true, modalCallback, true);
    return ScopedMessageBox (window, options);
}
} // namespace MessageBoxes
