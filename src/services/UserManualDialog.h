#pragma once

#include "services/ManualDialogLookAndFeel.h"
#include "services/ManualWebView.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

/** The user manual viewer: a toolbar (search field and button, language label and combo,
    Open in Browser, Close) above a web view showing the page of the chosen language.
    Message thread; localeChanged forwards itself there. */
class UserManualDialog : public juce::Component,
                         public Theme::ThemeRefreshable,
                         public LocaleListener
{
public:
    explicit UserManualDialog (const juce::String& languageCode);
    ~UserManualDialog() override;

    /** Switches combo and page to the language; nothing when it is the current one. */
    void showLanguage (const juce::String& code);

    /** Prepares the language's page (with the search script) and points the web view at it. */
    void loadManualForLanguage (const juce::String& code);

    /** The language's page as installed (or the built-in notice page), without the script. */
    juce::String getManualContentForLanguage (const juce::String& code) const;

    /** Runs the page's search for the term (a case-insensitive pattern), which highlights its
        matches; nothing when empty. */
    void performSearch (const juce::String& term);

    /** Writes the page to the browser copy and opens it with the desktop's opener through
        ExternalLinkLauncher, or tells the user why not (also when the opener fails later). */
    void openInBrowser();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** The address the web view was last sent to (the page file, or the load-error page). */
    const juce::String& getShownAddress() const noexcept { return shownAddress; }

    ManualDialogLookAndFeel lookAndFeel;
    std::unique_ptr<ManualWebView> webView;
    HorizontalButton closeButton { "ManualCloseButton" };
    HorizontalButton openBrowserButton { "ManualOpenBrowserButton" };
    juce::TextEditor searchEditor;
    HorizontalButton searchButton { "ManualSearchButton" };
    juce::ComboBox languageCombo;
    juce::Label languageLabel;
    juce::String currentLanguage;
    juce::StringArray languageCodes;

private:
    void setupLanguageCombo();
    void applyThemeColours();
    void applyTexts();
    void navigateTo (const juce::String& address);

    juce::String shownAddress;

    JUCE_DECLARE_WEAK_REFERENCEABLE (UserManualDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserManualDialog)
};
