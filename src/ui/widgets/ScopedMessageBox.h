#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Owns an asynchronously shown alert window: replacing or destroying the owner closes the
    alert it held. An alert the user dismissed deletes itself, and the owner then holds
    nothing. */
class ScopedMessageBox
{
public:
    ScopedMessageBox() = default;
    ScopedMessageBox (juce::AlertWindow* alertToOwn, const juce::MessageBoxOptions& shownWith);
    ScopedMessageBox (ScopedMessageBox&& other) noexcept;
    ScopedMessageBox& operator= (ScopedMessageBox&& other) noexcept;
    ~ScopedMessageBox();

    /** Closes the alert now, without calling its callback. */
    void close();

    /** The alert while it is open, else nullptr. */
    juce::AlertWindow* getAlertWindow() const { return alert.getComponent(); }

    /** The options the alert was shown with (title, message, icon, buttons). */
    const juce::MessageBoxOptions& getOptions() const { return options; }

private:
    juce::Component::SafePointer<juce::AlertWindow> alert;
    juce::MessageBoxOptions options;

    JUCE_DECLARE_NON_COPYABLE (ScopedMessageBox)
};

namespace MessageBoxes
{
/** Options for an alert with a single button, "OK" unless buttonText says otherwise. */
juce::MessageBoxOptions makeOptionsOk (juce::MessageBoxIconType iconType,
                                       const juce::String& title,
                                       const juce::String& message,
                                       const juce::String& buttonText = {},
                                       juce::Component* associatedComponent = nullptr);

/** Shows the alert without blocking. The callback, if any, receives the index of the button
    pressed (0 for the first) unless the alert is closed through the returned owner. */
ScopedMessageBox showScopedAsync (const juce::MessageBoxOptions& options,
                                  std::function<void (int)> callback = {});
} // namespace MessageBoxes
