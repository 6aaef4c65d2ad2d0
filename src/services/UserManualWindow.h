#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The user manual in one of the interface languages. No manual documents ship yet, so the
    page says that the manual for the chosen language is not available. */
class UserManualDialog : public juce::Component
{
public:
    explicit UserManualDialog (const juce::String& languageCode);

    void resized() override;
    void paint (juce::Graphics& g) override;

    void loadManualForLanguage (const juce::String& code);

    juce::String currentLanguageCode;
    juce::ComboBox languageComboBox;
    /** The code behind each combo item, in item order. */
    juce::StringArray languageCodes { "en", "ru", "jp", "pt", "de", "es", "fr" };

    juce::String getPageText() const { return page.getText(); }

private:
    juce::Label languageLabel, page;
};

/** A window that owns a UserManualDialog and deletes itself when closed (or when the
    application shuts down with it still open). */
class UserManualWindow : public juce::DocumentWindow,
                         private juce::DeletedAtShutdown
{
public:
    UserManualWindow (const juce::String& title, juce::Colour background, int buttons);
    void closeButtonPressed() override;
};
