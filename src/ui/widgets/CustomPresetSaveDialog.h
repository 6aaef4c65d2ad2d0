#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"
#include "ui/widgets/PresetTypeDropdownLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The preset browser's save form: name, type, optional description and, for the limiter
    column types, the column the preset is taken from. It only checks that a name and a type
    are present; SAVE or CANCEL detaches it and posts one callback to the owner. */
class CustomPresetSaveDialog : public juce::Component,
                               public Theme::ThemeRefreshable,
                               public LocaleListener
{
public:
    using SaveCallback = std::function<void (const juce::String& name, const juce::String& typeId,
                                             const juce::String& description, bool limiter1)>;

    explicit CustomPresetSaveDialog (const juce::String& title);
    ~CustomPresetSaveDialog() override;

    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    void onSave();
    void onCancel();

    /** The type id passed on for a displayed type ("SIMPLE" stays "SIMPLE"). */
    static juce::String typeIdForDisplayedType (const juce::String& displayedType);
    static bool isLimiterColumnType (const juce::String& displayedType);

    const juce::String& getTitle() const noexcept { return title; }

private:
    void populateTypes();
    void typeChanged();

    juce::String title;

public:
    juce::Label nameLabel, typeLabel, descriptionLabel, columnLabel;
    juce::TextEditor nameEditor, descriptionEditor;
    juce::ComboBox typeCombo;
    juce::ToggleButton limiterColumnToggle;
    juce::TextButton saveButton, cancelButton;

    SaveCallback saveCallback;
    std::function<void()> cancelCallback;

private:
    PresetDialogPillButtonLookAndFeel pillLookAndFeel;
    PresetTypeDropdownLookAndFeel typeDropdownLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomPresetSaveDialog)
};
