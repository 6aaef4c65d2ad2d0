#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Two-button preset question on the square dialog card. Either press empties the other
    callback, detaches the dialog and posts its own, so exactly one of them can ever run. */
class CustomPresetResaveDialog : public juce::Component,
                                 public Theme::ThemeRefreshable,
                                 public LocaleListener
{
public:
    explicit CustomPresetResaveDialog (const juce::String& message);
    ~CustomPresetResaveDialog() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void onConfirm();
    void onCancel();

    /** The message as painted now. */
    juce::String getMessageText() const;

    juce::TextButton& getConfirmButton() noexcept { return confirmButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    juce::String message;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;

public:
    std::function<void()> confirmCallback;
    std::function<void()> cancelCallback;

private:
    PresetDialogPillButtonLookAndFeel pillLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPresetResaveDialog)
};
