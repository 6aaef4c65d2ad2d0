/*
 * Checks the account panel on its own and inside the real editor. The fixture loads English texts
 * and installs a recording link launcher before it builds the panel, so wording is known and
 * opened links are captured. The standalone tests compare bounds, texts, callbacks and language
 * switches. The last two build a processor with its editor and point the version check at a local
 * HTTP server, where the moment the endpoint is set decides whether the start-up check or a button
 * click reaches it. Clicks and replies arrive through the message loop, so the tests pump it
 * before they read results.
 */
#include "ServicesTestSupport.h"

#include "processor/ZaroLimiterProcessor.h"
#include "services/FreeAccountPanelComponent.h"
#include "services/VersionManager.h"
#include "support/LocaleTestTables.h"
#include "support/UiTestHarness.h"
#include "ui/constants/AppConstants.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

namespace about_panel_test
{
using namespace mendora::test;
using namespace mendora::test::services;
using Reply = RecordingHttpServer::Reply;

// Member order matters. The launcher must exist before the override that refers to it, and the
// panel comes last so that it is built with the English texts and destroyed before the override is
// lifted.
struct AboutPanel : public ::testing::Test
{
    EnglishTexts english;
    RecordingLinkLauncher launcher;
    ExternalLinkLauncher::ScopedOverride launcherScope { launcher };
    FreeAccountPanelComponent panel { nullptr, false };
};

TEST_F (AboutPanel, RowsAtTheInitialSizeAndFooterAtTheBottom)
{
    ASSERT_EQ (panel.getWidth(), 480);
    ASSERT_EQ (panel.getHeight(), 500);

    using R = juce::Rectangle<int>;
    // The rows keep a 14 px margin: 480 - 2 * 14 gives the 452 px width, and the two links sharing
    // a row fill it as 222 + 8 + 222. The footer rows are stacked without gaps from 404 to 470,
    // which leaves 30 px below them in the 500 px panel.
    const std::pair<juce::Component*, R> rows[] = {
        { panel.closeButton.get(), R (436, 14, 30, 30) },
        { &panel.titleLabel, R (14, 14, 452, 28) },
        { &panel.contactHeader, R (14, 54, 452, 22) },
        { &panel.emailLink, R (14, 84, 222, 22) },
        { &panel.chatLink, R (244, 84, 222, 22) },
        { &panel.websiteLink, R (14, 110, 452, 22) },
        { &panel.softwareHeader, R (14, 160, 220, 30) },
        { panel.checkForUpdatesButton.get(), R (234, 160, 180, 30) },
        { &panel.versionLabel, R (14, 404, 452, 15) },
        { &panel.productNoticeLabel, R (14, 419, 452, 15) },
        { &panel.vstNoticeLabel, R (14, 434, 452, 18) },
        { &panel.asioNoticeLabel, R (14, 452, 452, 18) },
    };

    for (const auto& [component, bounds] : rows)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << component->getBounds().toString();

    // Short panels: the footer keeps to the bottom, then overlaps the software row.
    panel.setSize (480, 300);
    // The footer is measured from the bottom edge. Its top is 96 px above it, so 500 gives 404 and
    // 300 gives 204, and its end is 30 px above it, at 270.
    EXPECT_EQ (panel.versionLabel.getY(), 204);
    EXPECT_EQ (panel.asioNoticeLabel.getBottom(), 270);
    EXPECT_EQ (panel.softwareHeader.getBounds(), R (14, 160, 220, 30));
    panel.setSize (480, 260);
    // 260 - 96 = 164, which falls inside the software row at 160 to 190. The overlap is accepted
    // rather than the footer being pushed down.
    EXPECT_EQ (panel.versionLabel.getY(), 164);

    // Narrow: the close button keeps its place at the right edge, even partly outside.
    panel.setSize (40, 500);
    // The x position is the width less the margin and the button: 40 - 14 - 30 = -4.
    EXPECT_EQ (panel.closeButton->getBounds(), R (-4, 14, 30, 30));
    EXPECT_TRUE (panel.closeButton->isVisible());
}

TEST_F (AboutPanel, TextsLinksAndNotices)
{
    EXPECT_EQ (panel.titleLabel.getText(), "ACCOUNT");
    EXPECT_EQ (panel.contactHeader.getText(), "CONTACT:");
    EXPECT_EQ (panel.softwareHeader.getText(), "SOFTWARE");
    EXPECT_EQ (panel.checkForUpdatesButton->getButtonText(), "CHECK FOR UPDATES");
    // The version is spelled out here and again in the language test, so both must follow when the
    // panel's version text changes.
    EXPECT_EQ (panel.versionLabel.getText(), "Version 0.9.16");
    EXPECT_EQ (panel.productNoticeLabel.getText(), localeText ("copyright_notice"));
    EXPECT_TRUE (panel.vstNoticeLabel.getText().startsWith ("VST is a trademark of Steinberg Media Technologies GmbH"));
    EXPECT_TRUE (panel.asioNoticeLabel.getText().startsWith ("ASIO is a trademark of Steinberg Media Technologies GmbH"));

    EXPECT_EQ (panel.emailLink.getButtonText(), AppConstants::SUPPORT_EMAIL);
    EXPECT_EQ (panel.chatLink.getButtonText(), "Velmoran Discord Server");
    EXPECT_EQ (panel.websiteLink.getButtonText(), AppConstants::WEBSITE_URL);

    for (auto* link : { &panel.emailLink, &panel.chatLink, &panel.websiteLink })
        link->triggerClick();
    pumpMessages (20);
    // The recorded links must match the order of the clicks. The mail link shows the bare address
    // but opens it with the mailto: scheme in front.
    EXPECT_EQ (launcher.openedLinks, juce::StringArray (juce::String ("mailto:") + AppConstants::SUPPORT_EMAIL,
                                                         AppConstants::COMMUNITY_CHAT_URL, AppConstants::WEBSITE_URL));

    // A destination that is not a safe address is never handed on.
    SafeHyperlinkButton hostile ("x", "$(touch x)");
    hostile.triggerClick();
    pumpMessages (20);
    // The three links clicked above are still in the list, so a size of 3 means that this click
    // added nothing.
    EXPECT_EQ (launcher.openedLinks.size(), 3);
}

TEST_F (AboutPanel, ButtonsRunTheirCallbacksWhenSet)
{
    panel.checkForUpdatesButton->triggerClick();
    panel.closeButton->triggerClick();
    // Delivers the first two clicks while no callback is set, which must be harmless. Without this
    // pump they could arrive after the callbacks are assigned and make the counts 2.
    pumpMessages (20);

    int checks = 0, closes = 0;
    panel.onCheckForUpdates = [&checks] { ++checks; };
    panel.onClose = [&closes] { ++closes; };
    panel.checkForUpdatesButton->triggerClick();
    panel.closeButton->triggerClick();
    pumpMessages (20);
    EXPECT_EQ (checks, 1);
    EXPECT_EQ (closes, 1);
}

TEST_F (AboutPanel, LanguageSwitchRefreshesOnlyTheLocalisedTexts)
{
    juce::Component drawer;
    drawer.addAndMakeVisible (panel);

    // Copies of the texts taken before the switch, to compare with what the panel shows
    // afterwards.
    const auto links = std::make_tuple (panel.emailLink.getButtonText(), panel.chatLink.getButtonText(), panel.websiteLink.getButtonText());
    const auto notices = std::make_tuple (panel.vstNoticeLabel.getText(), panel.asioNoticeLabel.getText());

    // The test does not switch back itself: the fixture's EnglishTexts member reloads English when
    // it is destroyed.
    LocaleManager::getInstance().loadLocale ("de");
    pumpMessages (50);

    EXPECT_EQ (panel.titleLabel.getText(), localeText ("accountpanel_title"));
    EXPECT_EQ (panel.contactHeader.getText(), localeText ("accountpanel_contact"));
    EXPECT_EQ (panel.softwareHeader.getText(), localeText ("accountpanel_software_updates"));
    // Written out instead of looked up, so one check does not depend on localeText and proves that
    // German text is on screen.
    EXPECT_EQ (panel.checkForUpdatesButton->getButtonText(), juce::String::fromUTF8 ("NACH UPDATES SUCHEN"));
    EXPECT_EQ (panel.productNoticeLabel.getText(), localeText ("copyright_notice"));
    EXPECT_EQ (std::make_tuple (panel.emailLink.getButtonText(), panel.chatLink.getButtonText(), panel.websiteLink.getButtonText()), links);
    EXPECT_EQ (std::make_tuple (panel.vstNoticeLabel.getText(), panel.asioNoticeLabel.getText()), notices);
    EXPECT_EQ (panel.versionLabel.getText(), "Version 0.9.16");
}

// The legal notice is read in the interface's language like every other text: each language
// shows its own wording, none falls back to the English line.
TEST_F (AboutPanel, TheNoticeReadsInEachLanguage)
{
    juce::Component drawer;
    drawer.addAndMakeVisible (panel);
    LocaleManager::getInstance().loadLocale ("en");
    pumpMessages (20);
    const auto englishNotice = panel.productNoticeLabel.getText();

    for (const auto& code : locales::languageCodes())
    {
        if (code == "en")
            continue;
        LocaleManager::getInstance().loadLocale (code);
        pumpMessages (20);
        EXPECT_NE (panel.productNoticeLabel.getText(), englishNotice) << code;
        // Being different from the English line is not enough, since an empty text would differ
        // too, so the notice must also contain this name.
        EXPECT_TRUE (panel.productNoticeLabel.getText().contains ("Mendora")) << code;
    }
    LocaleManager::getInstance().loadLocale ("en");
    pumpMessages (20);
}

TEST_F (AboutPanel, InTheEditorItsButtonStartsAUserCheck)
{
    // The server reports the same version that the panel shows, so the check ends in the no-update
    // notice and not in the update dialog.
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&) { return Reply::make (200, versionReply ("0.9.16")); });

    ZAROLimiterAudioProcessor processor;
    // createEditor hands over a raw pointer that the caller owns. Declared after the processor,
    // the editor is destroyed before it, as JUCE requires.
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    ui::TestWindow window (*editor, 960, 780);
    auto& main = *editor->getMainEditor();
    pumpMessages (100); // the start-up check goes offline and shows nothing

    // Set only after the start-up check has had its turn, so the request awaited below comes from
    // the button.
    ScopedVersionEndpoint endpoint (server);
    main.showAccountPanelPopup();
    auto* account = dynamic_cast<FreeAccountPanelComponent*> (main.getAccountSlot().panel);
    ASSERT_NE (account, nullptr);
    // Waits for the panel's opening progress to finish, so that the snapshot shows it fully open.
    ASSERT_TRUE (pumpUntil ([&] { return main.getAccountSlot().host->progress >= 1.0f; }, 2000));
    ui::snapshotToPng (*editor, "about_panel_in_editor");

    account->checkForUpdatesButton->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return server.getNumRequests() > 0; }, 10000));
    VersionManager::NoUpdateDialog* notice = nullptr;
    // The notice is not reached through a member here but found by type among the editor's
    // children, where it appears some time after the reply.
    ASSERT_TRUE (pumpUntil ([&]
    {
        for (auto* child : main.getChildren())
            if (auto* n = dynamic_cast<VersionManager::NoUpdateDialog*> (child))
                notice = n;
        return notice != nullptr;
    }, 5000));
    // Centred in the 960 by 780 window: (960 - 380) / 2 = 290 and (780 - 200) / 2 = 290.
    EXPECT_EQ (notice->getBounds(), juce::Rectangle<int> (290, 290, 380, 200));
    ui::snapshotToPng (*editor, "no_update_notice_in_editor");
}

TEST_F (AboutPanel, TheEditorsStartUpCheckOpensTheUpdateDialog)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&)
    {
        // versionReply pastes the notes into a JSON array as they stand, so each one has to bring
        // its own quotes.
        return Reply::make (200, versionReply ("1.0", R"("Faster designs","Fewer clicks")"));
    });
    // Set before the editor exists, unlike in the test above, so that the editor's own start-up
    // check reaches the server.
    ScopedVersionEndpoint endpoint (server);

    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    ui::TestWindow window (*editor, 960, 780);
    auto& main = *editor->getMainEditor();

    ASSERT_TRUE (pumpUntil ([&] { return main.getVersionManager()->updateDialog != nullptr; }, 10000));
    auto* dialog = main.getVersionManager()->updateDialog.get();
    EXPECT_EQ (dialog->getParentComponent(), &main);
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (24, 520, 450, 220)) << "an automatic check keeps the notes closed";
    EXPECT_TRUE (main.getVersionManager()->isTimerRunning()) << "the daily check is scheduled";
    // One request in total: the scheduled daily check has not added a second one.
    EXPECT_EQ (server.getNumRequests(), 1);
}
} // namespace about_panel_test
