#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Two-button preset question on the square dialog card. Either press empties the other
    callback, detaches the dialog and posts its own, so exactly one of them can ever run. */
class CustomPresetDeleteDialog : public juce::Component,
                                 public Theme::ThemeRefreshable,
                                 public LocaleListener
{
public:
    explicit CustomPresetDeleteDialog (const juce::String& presetName);
    ~CustomPresetDeleteDialog() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void onDelete();
    void onCancel();

    /** The message as painted now. */
    juce::String getMessageText() const;

    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    juce::String presetName;
    juce::TextButton deleteButton;
    juce::TextButton cancelButton;

public:
    std::function<void()> deleteCallback;
    std::function<void()> cancelCallback;

private:
    PresetDialogPillButtonLookAndFeel pillLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPresetDeleteDialog)
};
