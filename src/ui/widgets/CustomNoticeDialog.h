#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Themed notice with one OK button on the square card of the preset dialogs. OK detaches
    the dialog and posts the owner's callback, from which the owner deletes it. */
class CustomNoticeDialog : public juce::Component,
                           public Theme::ThemeRefreshable,
                           public LocaleListener
{
public:
    CustomNoticeDialog (const juce::String& title, const juce::String& message);
    ~CustomNoticeDialog() override;

    /** Builds the dialog, adds it to the parent (when there is one), centres it and gives it
        the keyboard focus. The caller keeps the returned dialog. */
    const juce::String& getTitle() const noexcept { return title; }
    const juce::String& getMessage() const noexcept { return message; }

    static std::unique_ptr<CustomNoticeDialog> show (juce::Component* parent, const juce::String& title,
                                                     const juce::String& message, std::function<void()> onOk);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void onOk();

    juce::TextButton& getOkButton() noexcept { return okButton; }

private:
    juce::String title;
    juce::String message;
    juce::TextButton okButton;
    std::function<void()> okCallback;
    PresetDialogPillButtonLookAndFeel pillLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomNoticeDialog)
};
