#include "gui/support/UiTestHarness.h"
#include "services/ManualPage.h"
#include "services/UserManualWindow.h"
#include "support/TestSupport.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

using namespace mendora::test;

namespace
{
struct ManualViewer : ::testing::Test
{
    void SetUp() override { LocaleManager::getInstance().loadLocale ("en"); }
    void TearDown() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        UserManualDialog::pageOpener() = nullptr;
    }
};

juce::String shownPageText (const UserManualDialog& dialog)
{
    return juce::File (juce::URL (dialog.getShownAddress()).getLocalFile()).loadFileAsString();
}

TEST_F (ManualViewer, ToolbarLayoutAndLanguageSwitching)
{
    UserManualDialog dialog ("en");
    EXPECT_EQ (dialog.getWidth(), 1000);
    EXPECT_EQ (dialog.closeButton.getBounds(), juce::Rectangle<int> (910, 5, 80, 30));
    EXPECT_EQ (dialog.openBrowserButton.getBounds(), juce::Rectangle<int> (780, 5, 120, 30));
    EXPECT_EQ (dialog.searchButton.getBounds(), juce::Rectangle<int> (690, 5, 80, 30));
    EXPECT_EQ (dialog.searchEditor.getBounds(), juce::Rectangle<int> (10, 5, 200, 30));
    EXPECT_EQ (dialog.languageLabel.getBounds(), juce::Rectangle<int> (220, 5, 70, 30));
    EXPECT_EQ (dialog.languageCombo.getBounds(), juce::Rectangle<int> (295, 5, 150, 30));
    EXPECT_EQ (dialog.webView->getBounds(), juce::Rectangle<int> (10, 40, 980, 650));
    EXPECT_EQ (dialog.closeButton.getButtonText(), "Close");
    EXPECT_EQ (dialog.openBrowserButton.getButtonText(), "Open in Browser");
    EXPECT_EQ (dialog.languageLabel.getText(), "Language:");
    EXPECT_EQ (dialog.languageCombo.getNumItems(), 7);
    EXPECT_EQ (dialog.languageCombo.getItemText (4), juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e (JP)"));

    // The shown page is the notice page with the search script, in the user's cache.
    EXPECT_EQ (dialog.getShownAddress(), ManualPage::fileAddress (ManualPage::shownPageFile ("en")));
    const auto page = shownPageText (dialog);
    EXPECT_TRUE (page.contains ("Manual Not Installed"));
    EXPECT_TRUE (page.contains ("window.juceSearchManual = searchManual;"));
    EXPECT_TRUE (page.contains ("MendoraEQ_UserManual_en_Embed.html"));

    dialog.languageCombo.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (dialog.currentLanguage, "de");
    EXPECT_EQ (dialog.getShownAddress(), ManualPage::fileAddress (ManualPage::shownPageFile ("de")));
    EXPECT_TRUE (shownPageText (dialog).contains ("MendoraEQ_UserManual_de_Embed.html"));

    // The same language again loads nothing; an unknown code is English.
    ManualPage::shownPageFile ("de").deleteFile();
    dialog.showLanguage ("de");
    EXPECT_FALSE (ManualPage::shownPageFile ("de").exists());
    dialog.showLanguage ("../../x");
    EXPECT_EQ (dialog.currentLanguage, "en");
    EXPECT_EQ (dialog.languageCombo.getText(), "ENGLISH (EN)");

    // A narrow dialog squeezes the combo, then the label, before the search field.
    dialog.setSize (540, 300);
    EXPECT_EQ (dialog.languageCombo.getWidth(), 0);
    EXPECT_EQ (dialog.languageLabel.getWidth(), 0);
    EXPECT_EQ (dialog.searchEditor.getWidth(), 200);
    dialog.setSize (540 + 75 + 50, 300);
    EXPECT_EQ (dialog.languageLabel.getWidth(), 70);
    EXPECT_EQ (dialog.languageCombo.getWidth(), 50);
}

TEST_F (ManualViewer, SearchGoesToThePageAsAFragmentAndEmptyTermsDoNothing)
{
    UserManualDialog dialog ("fr");
    const auto page = dialog.getShownAddress();

    dialog.searchEditor.setText ("");
    dialog.searchButton.triggerClick();
    pumpMessages (20);
    EXPECT_EQ (dialog.getShownAddress(), page);

    const auto term = juce::String::fromUTF8 ("say \"a\\b\"\nnext");
    dialog.searchEditor.setText (term);
    dialog.searchButton.triggerClick();
    pumpMessages (20);
    EXPECT_EQ (dialog.getShownAddress(), page + ManualPage::searchFragment (term));
    EXPECT_EQ (juce::URL::removeEscapeChars (dialog.getShownAddress().fromFirstOccurrenceOf ("#juceSearch=", false, false)), term);
}

TEST_F (ManualViewer, OpenInBrowserWritesThePageWithoutTheScriptAndHandsItOver)
{
    std::vector<juce::File> opened;
    UserManualDialog::pageOpener() = [&opened] (const juce::File& file)
    {
        opened.push_back (file);
        return true;
    };

    UserManualDialog dialog ("pt");
    dialog.openBrowserButton.triggerClick();
    pumpUntil ([&] { return ! opened.empty(); }, 1000);
    ASSERT_EQ (opened.size(), 1u);
    EXPECT_EQ (opened[0], ManualPage::browserPageFile ("pt"));
    const auto text = opened[0].loadFileAsString();
    EXPECT_TRUE (text.contains ("Manual Not Installed"));
    EXPECT_FALSE (text.contains ("juceSearchManual")) << "the copy for the browser is the page as stored";
    EXPECT_TRUE (text.contains ("\r\n"));
}

TEST_F (ManualViewer, LocaleChangeRelabelsButtonsButNotTheLanguages)
{
    UserManualDialog dialog ("en");
    LocaleManager::getInstance().loadLocale ("de");
    dialog.localeChanged();
    EXPECT_EQ (dialog.closeButton.getButtonText(), LocaleManager::getInstance().getString ("manual_close"));
    EXPECT_EQ (dialog.languageLabel.getText(), LocaleManager::getInstance().getString ("manual_language_label"));
    EXPECT_EQ (dialog.searchEditor.getTextToShowWhenEmpty(), LocaleManager::getInstance().getString ("manual_search_placeholder"));
    EXPECT_NE (dialog.closeButton.getButtonText(), "Close");
    EXPECT_EQ (dialog.languageCombo.getItemText (0), "ENGLISH (EN)");
}

TEST_F (ManualViewer, WindowOpensPerClickAndItsCloseButtonDeletesIt)
{
    auto* window = new UserManualWindow ("MendoraEQ - User Manual", juce::Colours::black, juce::DocumentWindow::closeButton);
    auto* dialog = new UserManualDialog ("en");
    window->setContentOwned (dialog, true);
    window->setVisible (true);
    juce::Component::SafePointer<UserManualWindow> safe (window);
    ui::snapshotToPng (*dialog, "user_manual_dialog_toolbar");

    dialog->closeButton.triggerClick();
    pumpUntil ([&] { return safe == nullptr; }, 2000);
    EXPECT_EQ (safe.getComponent(), nullptr);
}

} // namespace
