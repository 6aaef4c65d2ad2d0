#include "services/UserManualWindow.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

UserManualDialog::UserManualDialog (const juce::String& languageCode)
{
    languageLabel.setText (LocaleManager::getInstance().getString ("manual_language_label"), juce::dontSendNotification);
    languageLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    addAndMakeVisible (languageLabel);

    for (int i = 0; i < languageCodes.size(); ++i)
        languageComboBox.addItem (languageCodes[i].toUpperCase(), i + 1);
    languageComboBox.onChange = [this]
    {
        const int index = languageComboBox.getSelectedItemIndex();
        if (index >= 0 && index < languageCodes.size())
        {
            currentLanguageCode = languageCodes[index];
            loadManualForLanguage (currentLanguageCode);
        }
    };
    addAndMakeVisible (languageComboBox);

    page.setJustificationType (juce::Justification::centred);
    page.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    addAndMakeVisible (page);

    currentLanguageCode = languageCode;
    languageComboBox.setSelectedItemIndex (std::max (0, languageCodes.indexOf (languageCode)), juce::dontSendNotification);
    loadManualForLanguage (languageCode);
    setSize (1000, 700);
}

void UserManualDialog::loadManualForLanguage (const juce::String& code)
{
    page.setText (LocaleManager::getInstance().getString ("manual_not_available_message").replace ("{language}", code),
                  juce::dontSendNotification);
}

void UserManualDialog::resized()
{
    auto area = getLocalBounds().reduced (12);
    auto row = area.removeFromTop (28);
    languageLabel.setBounds (row.removeFromLeft (120));
    languageComboBox.setBounds (row.removeFromLeft (120));
    page.setBounds (area);
}

void UserManualDialog::paint (juce::Graphics& g)
{
    g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG);
}

UserManualWindow::UserManualWindow (const juce::String& title, juce::Colour background, int buttons)
    : juce::DocumentWindow (title, background, buttons)
{
}

void UserManualWindow::closeButtonPressed()
{
    // Deleting from inside the close handler is left to the next message-loop turn.
    setVisible (false);
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<UserManualWindow> (this)]
    {
        delete safe.getComponent();
    });
}
