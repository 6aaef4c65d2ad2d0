#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Themed note with one OK pill, shown as a child over a panel. OK detaches the dialog and
    posts closeCallback (when set), from which the owner deletes it. */
class CustomNotificationDialog : public juce::Component,
                                 public Theme::ThemeRefreshable,
                                 public LocaleListener
{
public:
    /** The optional look is used as the dialog's own look (its fonts); the OK pill keeps its. */
    CustomNotificationDialog (const juce::String& title, const juce::String& message, juce::LookAndFeel* dialogLookAndFeel = nullptr);
    ~CustomNotificationDialog() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void onClose();

    /** Where the message box starts and how wide it is, for the current size and OK button. */
    juce::Rectangle<int> getMessageBox() const;

    /** The message laid out in the box's width with the dialog's message font. */
    juce::TextLayout layoutMessage() const;

    HorizontalButton& getOkButton() noexcept { return okButton; }
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }

private:
    juce::String title;
    juce::String message;
    HorizontalButton okButton;

public:
    std::function<void()> closeCallback;

private:
    bool ownLookAndFeel = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomNotificationDialog)
};
