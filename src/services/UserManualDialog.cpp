#include "services/UserManualDialog.h"

#include "processor/PathConstants.h"
#include "services/ExternalLinkLauncher.h"
#include "services/ManualPage.h"
#include "services/UserManualWindow.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"

namespace
{
namespace TC = TemplateConstantsV2;

const char* const manualComboTexts[] = { "ENGLISH (EN)", "DEUTSCH (DE)", "ESPA\xc3\x91OL (ES)", "FRAN\xc3\x87" "AIS (FR)",
                                         "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e (JP)", "PORTUGU\xc3\x8aS (PT)",
                                         "\xd0\xa0\xd0\xa3\xd0\xa1\xd0\xa1\xd0\x9a\xd0\x98\xd0\x99 (RU)" };

void setManualButtonText (HorizontalButton& button, const char* key)
{
    const auto text = localeText (key);
    button.setStateTexts (text, text);
}
} // namespace

UserManualDialog::UserManualDialog (const juce::String& languageCode)
{
    lookAndFeel.refreshThemeColours();
    currentLanguage = ManualPage::supportedCodeOrEnglish (languageCode);
    applyTexts();
    LocaleManager::getInstance().addLocaleListener (this);

    webView = std::make_unique<ManualWebView>();

    for (juce::Component* child : { (juce::Component*) webView.get(), (juce::Component*) &closeButton,
                                    (juce::Component*) &openBrowserButton, (juce::Component*) &searchEditor,
                                    (juce::Component*) &searchButton, (juce::Component*) &languageCombo,
                                    (juce::Component*) &languageLabel })
        addAndMakeVisible (child);

    searchEditor.setMultiLine (false);
    searchEditor.onReturnKey = [this] { performSearch (searchEditor.getText()); };

    for (auto* button : { &closeButton, &openBrowserButton, &searchButton })
    {
        button->setClickingTogglesState (false);
        button->setFontHeight (12.0f);
    }

    searchEditor.setLookAndFeel (&lookAndFeel);
    languageCombo.setLookAndFeel (&lookAndFeel);
    applyThemeColours();
    setupLanguageCombo();

    closeButton.onClick = [this]
    {
        if (auto* window = findParentComponentOfClass<UserManualWindow>())
            window->closeButtonPressed();
    };
    openBrowserButton.onClick = [this] { openInBrowser(); };
    searchButton.onClick = [this] { performSearch (searchEditor.getText()); };

    loadManualForLanguage (currentLanguage);
    setSize (1000, 700);
}

UserManualDialog::~UserManualDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    searchEditor.setLookAndFeel (nullptr);
    languageCombo.setLookAndFeel (nullptr);
    webView.reset();
}

void UserManualDialog::applyTexts()
{
    setManualButtonText (closeButton, "manual_close");
    setManualButtonText (openBrowserButton, "manual_open_browser");
    setManualButtonText (searchButton, "manual_search");
    languageLabel.setText (localeText ("manual_language_label"), juce::dontSendNotification);
    searchEditor.setTextToShowWhenEmpty (localeText ("manual_search_placeholder"), TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x80));
}

void UserManualDialog::setupLanguageCombo()
{
    languageCodes = ManualPage::languageCodes();
    languageCombo.clear (juce::dontSendNotification);
    for (int i = 0; i < languageCodes.size(); ++i)
        languageCombo.addItem (juce::String::fromUTF8 (manualComboTexts[i]), i + 1);

    languageCombo.setSelectedItemIndex (juce::jmax (0, languageCodes.indexOf (currentLanguage)), juce::dontSendNotification);
    languageCombo.onChange = [this]
    {
        const auto index = languageCombo.getSelectedItemIndex();
        if (index >= 0 && index < languageCodes.size())
            showLanguage (languageCodes[index]);
    };
}

void UserManualDialog::showLanguage (const juce::String& requested)
{
    const auto code = ManualPage::supportedCodeOrEnglish (requested);
    if (code == currentLanguage)
        return;

    currentLanguage = code;
    if (const auto index = languageCodes.indexOf (code); index >= 0)
        languageCombo.setSelectedItemIndex (index, juce::dontSendNotification);
    loadManualForLanguage (code);
}

juce::String UserManualDialog::getManualContentForLanguage (const juce::String& code) const
{
    return ManualPage::contentFor (ManualPage::supportedCodeOrEnglish (code), PathConstants::getProductDirectoryRealPath(),
                                   PathConstants::getProductDirectory());
}

void UserManualDialog::loadManualForLanguage (const juce::String& requested)
{
    const auto code = ManualPage::supportedCodeOrEnglish (requested);
    const auto html = ManualPage::withSearchScript (getManualContentForLanguage (code));
    const auto file = ManualPage::shownPageFile (code);

    if (ManualPage::writePage (file, html))
        navigateTo (ManualPage::fileAddress (file));
    else
        navigateTo (ManualPage::loadErrorAddress (code));
}

void UserManualDialog::navigateTo (const juce::String& address)
{
    shownAddress = address;
    if (webView != nullptr)
        webView->goToURL (address);
}

void UserManualDialog::performSearch (const juce::String& term)
{
    if (webView == nullptr || term.isEmpty())
        return;

    // A script, not a new fragment: the same term again (after scrolling away) searches again.
    webView->runScript (ManualPage::searchCall (term));
}

void UserManualDialog::openInBrowser()
{
    const auto file = ManualPage::browserPageFile (currentLanguage);
    const auto content = getManualContentForLanguage (currentLanguage);

    if (content.isEmpty() || ! ManualPage::writePage (file, content))
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, localeText ("manual_not_available_title"),
                                                localeText ("manual_not_available_message").replace ("{language}", currentLanguage));
        return;
    }

    // The alert has no owner: it may come after the opener ran, when this dialog is gone.
    const auto showOpenError = [path = file.getFullPathName()]
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, localeText ("manual_open_error_title"),
                                                localeText ("manual_open_error_message").replace ("{path}", path));
    };

    if (! file.existsAsFile() || ! ExternalLinkLauncher::getInstance().openLink (SystemLinkLauncher::fileUri (file), showOpenError))
        showOpenError();
}

void UserManualDialog::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto toolbarHeight = juce::jmin (h, 40);
    auto row = juce::Rectangle<int> (10, 5, juce::jmax (0, w - 20), juce::jmax (0, toolbarHeight - 10));

    const auto takeRight = [&row] (int width) { return row.removeFromRight (juce::jmin (width, row.getWidth())); };
    const auto takeLeft = [&row] (int width) { return row.removeFromLeft (juce::jmin (width, row.getWidth())); };

    closeButton.setBounds (takeRight (80));
    takeRight (10);
    openBrowserButton.setBounds (takeRight (120));
    takeRight (10);
    searchButton.setBounds (takeRight (80));
    takeRight (10);

    searchEditor.setBounds (takeLeft (200));
    takeLeft (10);
    languageLabel.setBounds (takeLeft (70));
    takeLeft (5);
    languageCombo.setBounds (takeLeft (150));

    if (webView != nullptr)
        webView->setBounds (10, toolbarHeight, juce::jmax (0, w - 20), juce::jmax (0, h - toolbarHeight - 10));
}

void UserManualDialog::paint (juce::Graphics& g) { g.fillAll (TC::CorePalette::DARK_BG); }

void UserManualDialog::applyThemeColours()
{
    lookAndFeel.refreshThemeColours();

    searchEditor.setColour (juce::TextEditor::backgroundColourId, TC::DialogOverlay::COMBO_FILL);
    searchEditor.setColour (juce::TextEditor::textColourId, TC::Text::PRIMARY);
    searchEditor.setColour (juce::TextEditor::highlightedTextColourId, TC::Text::PRIMARY);
    searchEditor.setColour (juce::CaretComponent::caretColourId, TC::Text::PRIMARY);
    searchEditor.setColour (juce::TextEditor::outlineColourId, TC::Button::TRANSPARENT_BG);
    searchEditor.setColour (juce::TextEditor::focusedOutlineColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xe6));
    searchEditor.setTextToShowWhenEmpty (localeText ("manual_search_placeholder"), TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x80));

    languageCombo.setColour (juce::ComboBox::backgroundColourId, TC::DialogOverlay::COMBO_FILL);
    languageCombo.setColour (juce::ComboBox::textColourId, TC::Text::PRIMARY);
    languageCombo.setColour (juce::ComboBox::arrowColourId, TC::DialogOverlay::COMBO_ARROW);

    languageLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xcc));
}

void UserManualDialog::refreshThemeColours()
{
    applyThemeColours();
    repaint();
}

void UserManualDialog::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (UserManualDialog& self) { self.localeChanged(); }))
        return;

    applyTexts();
    repaint();
}
