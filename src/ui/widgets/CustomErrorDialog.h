#pragma once

#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Themed error message with one OK button, shown as a child over a panel. OK detaches the
    dialog and posts closeCallback, from which the owner deletes it. */
class CustomErrorDialog : public juce::Component,
                          public Theme::ThemeRefreshable
{
public:
    CustomErrorDialog (const juce::String& title, const juce::String& message);
    ~CustomErrorDialog() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;

    void onClose();

    static DialogPillButtonLookAndFeel& getDialogLookAndFeel();

    juce::TextButton& getOkButton() noexcept { return okButton; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }

private:
    juce::String title;
    juce::String message;
    juce::TextButton okButton;

public:
    std::function<void()> closeCallback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomErrorDialog)
};
