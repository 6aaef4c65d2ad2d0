#pragma once

#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Themed yes/no question with a confirm and a cancel button. A press detaches the dialog
    and posts the result to the owner, which deletes the dialog from that callback. */
class CustomConfirmDialog : public juce::Component,
                            public Theme::ThemeRefreshable
{
public:
    CustomConfirmDialog (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                         const juce::String& cancelText);
    ~CustomConfirmDialog() override;

    /** Builds the dialog, adds it to the parent (when there is one), centres it and gives it
        the keyboard focus. The caller keeps the returned dialog. */
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }

    static std::unique_ptr<CustomConfirmDialog> show (juce::Component* parent, const juce::String& title,
                                                      const juce::String& message, std::function<void (bool)> onResult,
                                                      const juce::String& confirmText, const juce::String& cancelText);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;

    void onResult (bool confirmed);

    static DialogPillButtonLookAndFeel& getDialogLookAndFeel();

    /** Where the message goes and how many lines it may take, for a dialog size. */
    struct MessageLayout
    {
        juce::Rectangle<int> box;
        int maxLines = 4;
        float fontHeight = 16.0f;
        juce::Justification justification = juce::Justification::centredTop;
    };
    static MessageLayout messageLayout (int width, int height, const juce::String& message);

    juce::TextButton& getConfirmButton() noexcept { return confirmButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    juce::String title;
    juce::String message;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;

public:
    std::function<void (bool)> resultCallback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomConfirmDialog)
};
