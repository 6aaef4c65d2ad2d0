#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/theme_editor/ColorPanel.h"
#include "services/FreeAccountPanelComponent.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace popup_drawers_test
{
using namespace mendora::test;

struct PopupDrawers : public ::testing::Test
{
    void SetUp() override
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
    }

    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor { dynamic_cast<MasterEditor*> (processor.createEditor()) };
    ZAROLimiterAudioProcessorEditorV2& main = *editor->getMainEditor();

    ColorPanel* colourPanel() { return dynamic_cast<ColorPanel*> (main.getColorSlot().panel); }
    FreeAccountPanelComponent* accountPanel() { return dynamic_cast<FreeAccountPanelComponent*> (main.getAccountSlot().panel); }
};

TEST_F (PopupDrawers, BothPopupsBuildTheirPanelsInEitherDeliverable)
{
    for (const auto standalone : { true, false })
    {
        DeliverableKind::ScopedOverride kind (standalone);
        ZAROLimiterAudioProcessor p;
        std::unique_ptr<MasterEditor> e (dynamic_cast<MasterEditor*> (p.createEditor()));
        auto& m = *e->getMainEditor();

        m.showColorPanelPopup();
        auto* colour = dynamic_cast<ColorPanel*> (m.getColorSlot().panel);
        ASSERT_NE (colour, nullptr);
        EXPECT_TRUE (colour->cardLayout);
        EXPECT_EQ (colour->getBounds(), m.getColorSlot().host->getLocalBounds()) << "the drawer's area replaces 480 x 896";
        EXPECT_EQ (colour->titleLabel.getText(), "Color Theme");

        m.showAccountPanelPopup();
        auto* account = dynamic_cast<FreeAccountPanelComponent*> (m.getAccountSlot().panel);
        ASSERT_NE (account, nullptr);
        EXPECT_EQ (account->checkForUpdatesButton->getButtonText(), "CHECK FOR UPDATES");
        EXPECT_FALSE (m.getColorSlot().host->isOpen) << "the account drawer slid the colour drawer out";
        EXPECT_TRUE (m.getAccountSlot().host->isOpen);

        m.showColorPanelPopup();
        EXPECT_FALSE (m.getAccountSlot().host->isOpen);
        EXPECT_EQ (m.getColorSlot().panel, colour) << "the same panel comes back";
    }
}

TEST_F (PopupDrawers, ColourPanelLayoutIsChosenAtEachOpening)
{
    struct Case { int height; bool compact; };
    for (const auto c : { Case { 699, true }, Case { 700, false }, Case { 640, true } })
    {
        editor->setSize (960, c.height);
        ASSERT_EQ (main.getHeight(), c.height);
        main.showColorPanelPopup();
        ASSERT_NE (colourPanel(), nullptr);
        EXPECT_EQ (colourPanel()->compactLayout, c.compact) << c.height;
        EXPECT_EQ (colourPanel()->saveButton->isVisible(), c.compact) << "only the compact layout shows Save";

        // Resizing while open keeps the layout chosen at opening.
        editor->setSize (960, c.compact ? 780 : 640);
        EXPECT_EQ (colourPanel()->compactLayout, c.compact);
        main.hideColorPanelPopup();
    }

    pumpUntil ([&] { return ! main.getColorSlot().host->isVisible(); }, 2000);
    editor->setSize (960, 660);
    main.showColorPanelPopup();
    pumpUntil ([&] { return main.getColorSlot().host->progress >= 1.0f; }, 2000);
    ui::snapshotToPng (*editor, "editor_drawer_theme_editor_compact");
}

TEST_F (PopupDrawers, CloseAndDoneSlideTheColourDrawerOutAndKeepIt)
{
    const std::function<juce::Button& (ColorPanel&)> controls[] = { [] (ColorPanel& p) -> juce::Button& { return p.closeIconButton; },
                                                                   [] (ColorPanel& p) -> juce::Button& { return *p.doneButton; } };
    for (const auto& button : controls)
    {
        main.showColorPanelPopup();
        auto* panel = colourPanel();
        ASSERT_NE (panel, nullptr);
        EXPECT_TRUE (main.getColorSlot().host->isOpen);
        button (*panel).triggerClick();
        pumpUntil ([&] { return ! main.getColorSlot().host->isOpen; }, 1000);
        EXPECT_FALSE (main.getColorSlot().host->isOpen);
        EXPECT_EQ (colourPanel(), panel);
    }
}

TEST_F (PopupDrawers, AccountPopupNeedsAParentAndClosesFromItsPanel)
{
    // A main editor on its own (no master editor around it) only closes the others.
    ZAROLimiterAudioProcessorEditorV2 lone (processor, processor.getValueTreeState());
    lone.openSettingsGeneralDrawer();
    lone.showAccountPanelPopup();
    EXPECT_EQ (lone.getAccountSlot().host, nullptr);
    EXPECT_FALSE (lone.getSettingsGeneralSlot().host->isOpen);

    auto* library = main.getLibraryPanel();
    ASSERT_NE (library, nullptr);
    library->show();
    ASSERT_TRUE (library->isOpen);
    main.showAccountPanelPopup();
    EXPECT_FALSE (library->isOpen) << "the library overlay goes first";
    ASSERT_NE (accountPanel(), nullptr);
    pumpUntil ([&] { return main.getAccountSlot().host->progress >= 1.0f; }, 2000);
    ui::snapshotToPng (*editor, "editor_drawer_about_and_support_full");

    accountPanel()->closeButton->triggerClick();
    pumpUntil ([&] { return ! main.getAccountSlot().host->isOpen; }, 1000);
    EXPECT_FALSE (main.getAccountSlot().host->isOpen);
}

TEST_F (PopupDrawers, PopupsOpenedFromAnotherThreadArriveOnTheMessageThread)
{
    std::thread ([&] { main.showColorPanelPopup(); }).join();
    EXPECT_EQ (main.getColorSlot().host, nullptr);
    pumpUntil ([&] { return main.getColorSlot().host != nullptr; }, 1000);
    ASSERT_NE (main.getColorSlot().host, nullptr);
    EXPECT_TRUE (main.getColorSlot().host->isOpen);
}
} // namespace popup_drawers_test
