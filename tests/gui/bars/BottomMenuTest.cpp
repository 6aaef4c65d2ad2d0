/*
 * Exercises the bottom bar's menu: where its popup opens, what its entries do and whether
 * translated captions fit. The menu button's toggle state opens and closes the popup, which
 * becomes a child of the outermost host rather than of the low strip around the menu. Layout tests
 * use a bare host and toggle synchronously; the drawer test uses a real editor and pumps messages,
 * because triggered clicks and slides finish later. Language tests put parameter and table back to
 * English at the end.
 */
#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "services/UserManualWindow.h"
#include "ui/bars/BottomMenuComponent.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "support/LocaleTestTables.h"
#include "ui/foundation/UiTypeface.h"
#include "ui/widgets/WidgetPainting.h"

#include <gtest/gtest.h>

namespace bottom_menu_test
{
using namespace mendora::test;

/** The menu inside a strip inside a host, as the bottom bar sits in the editor. */
struct Host : juce::Component
{
    explicit Host (ZAROLimiterAudioProcessor& processor) : menu (processor.apvts, processor)
    {
        addAndMakeVisible (strip);
        strip.addAndMakeVisible (menu);
        // The 5 px offset enters the expected popup positions: the menu's top in the host is the
        // strip's y plus 5.
        menu.setBounds (5, 5, 80, 30);
        setSize (1000, 800);
    }
    juce::Component strip;
    BottomMenuComponent menu;
};

TEST (BottomMenu, PopupOpensAboveTheMenuWhenThereIsRoomElseBelow)
{
    for (const bool standalone : { true, false })
    {
        bars::ScopedDeliverable deliverable (standalone);
        ZAROLimiterAudioProcessor processor;
        Host host (processor);
        // The standalone popup has one entry more, which adds one 38 px step: 228 + 38 = 266.
        const int height = standalone ? 266 : 228;

        struct Case
        {
            int stripY, expectedY;
        };
        // The popup ends 4 px above the menu. A strip at height - 1 puts the menu's top at height
        // + 4, so the popup lands exactly at 0 and still fits. One pixel higher it would start at
        // -1, so it goes below: for 266 the menu ends at 299 and the popup starts at 303.
        const Case cases[] = { { 700, 705 - height - 4 }, { height - 1, height + 4 - height - 4 }, { height - 2, height - 2 + 5 + 34 } };
        for (const auto& test : cases)
        {
            host.strip.setBounds (0, test.stripY, 1000, 40);
            // The synchronous notification runs the handler before this returns, so the popup can
            // be checked without pumping.
            host.menu.getMenuButton().setToggleState (true, juce::sendNotificationSync);
            auto& popup = host.menu.getPopup();
            // Inside the 40 px strip the popup would be clipped, as a JUCE component draws its
            // children within its own bounds.
            EXPECT_EQ (popup.getParentComponent(), &host);
            EXPECT_TRUE (popup.isVisible());
            EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (5, test.expectedY, 240, height)) << standalone << " " << test.stripY;
            host.menu.getMenuButton().setToggleState (false, juce::sendNotificationSync);
            EXPECT_FALSE (popup.isVisible());
        }

        // The entry column: DATA first at y 38, 38 px apart; the plug-in has no AUDIO SETTINGS.
        auto& popup = host.menu.getPopup();
        EXPECT_EQ (popup.getCloseButton().getBounds(), juce::Rectangle<int> (208, 8, 24, 24));
        EXPECT_EQ (popup.getDataButton().getBounds(), juce::Rectangle<int> (8, 38, 224, 30));
        // Fourth in the column: 38 + 3 * 38 = 152.
        EXPECT_EQ (popup.getColourButton().getBounds().getY(), 38 + 3 * 38);
        EXPECT_EQ (popup.getAudioSettingsButton() != nullptr, standalone);
        // The last entry leaves 8 px below it. With six entries it starts at 38 + 5 * 38 = 228 and
        // ends at 258, which is 266 - 8.
        EXPECT_EQ (popup.getManualButton().getBounds().getBottom(), height - 8) << standalone;
    }
}

TEST (BottomMenu, EntriesOpenAndCloseTheEditorsDrawersAndEveryClickDismisses)
{
    bars::ScopedDeliverable deliverable (true);
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    auto& main = *editor->getMainEditor();

    juce::Component strip;
    main.addAndMakeVisible (strip);
    // Placed along the editor's lower edge, so the popup has room to open upwards.
    strip.setBounds (0, main.getHeight() - 40, 400, 40);
    BottomMenuComponent menu (processor.apvts, processor);
    strip.addAndMakeVisible (menu);
    menu.setBounds (5, 5, 80, 30);
    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());

    using Slot = ZAROLimiterAudioProcessorEditorV2::DrawerSlot;
    auto& popup = menu.getPopup();
    // Each entry is paired with the getter of its drawer slot, not with the slot itself, so that
    // one loop can ask the editor again after each click.
    const std::pair<juce::Button*, const Slot& (ZAROLimiterAudioProcessorEditorV2::*)() const> entries[] = {
        { &popup.getDataButton(), &ZAROLimiterAudioProcessorEditorV2::getOptimizationDataSlot },
        { &popup.getAccountButton(), &ZAROLimiterAudioProcessorEditorV2::getAccountSlot },
        { &popup.getSettingsButton(), &ZAROLimiterAudioProcessorEditorV2::getSettingsGeneralSlot },
        { &popup.getColourButton(), &ZAROLimiterAudioProcessorEditorV2::getColorSlot },
        { popup.getAudioSettingsButton(), &ZAROLimiterAudioProcessorEditorV2::getAudioSettingsSlot },
    };

    // A slot without a host counts as closed, which covers a drawer that has not been created yet.
    auto isOpen = [&] (const Slot& slot) { return slot.host != nullptr && slot.host->isOpen; };
    for (const auto& [button, slot] : entries)
    {
        // The same entry is clicked twice: the first click must open its drawer, the second close
        // it.
        for (const bool expectOpen : { true, false })
        {
            window.click (menu.getArrowButton());
            ASSERT_TRUE (menu.isPopupOpen()) << "the chevron opens the popup like the pill";
            // The entry is clicked through the button's own click path; the pointer route to it
            // is the one the MENU and chevron clicks above and below take.
            button->triggerClick();
            // The click is posted, so the popup is still open when triggerClick returns.
            pumpUntil ([&] { return ! menu.isPopupOpen(); }, 2000);
            EXPECT_EQ (isOpen ((main.*slot)()), expectOpen) << button->getName();
            // The slide must reach its end, 1 when open and 0 when closed, before the next round
            // clicks again.
            if (auto* drawer = (main.*slot)().host.get())
                pumpUntil ([&] { return drawer->progress == (expectOpen ? 1.0f : 0.0f); }, 2000); // let the slide finish
            EXPECT_FALSE (menu.isPopupOpen());
            // The button's toggle has to fall back with the popup; left on, the next click would
            // switch it off instead of opening the popup.
            EXPECT_FALSE (menu.getMenuButton().getToggleState());
            EXPECT_FALSE (popup.isVisible());
        }
    }

    window.click (menu.getMenuButton());
    EXPECT_TRUE (menu.isPopupOpen());
    window.click (juce::Point<int> (700, 300));
    EXPECT_TRUE (menu.isPopupOpen()) << "a click elsewhere leaves the popup open";
    window.click (popup.getCloseButton());
    EXPECT_FALSE (menu.isPopupOpen());
}

TEST (BottomMenu, ManualOpensInTheInterfaceLanguage)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);

    for (const char* code : { "de", "en" })
    {
        LocaleManager::getInstance().loadLocale (code);
        // The caller owns the window, so each one is deleted at the end of its round, before the
        // next language is loaded.
        std::unique_ptr<UserManualWindow> window (BottomMenuPopup::openUserManual());
        auto* dialog = dynamic_cast<UserManualDialog*> (window->getContentComponent());
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->currentLanguage, code);
        // The selected row is used as an index into languageCodes, so the two must keep the same
        // order.
        EXPECT_EQ (dialog->languageCodes[dialog->languageCombo.getSelectedItemIndex()], code);
        EXPECT_TRUE (dialog->getShownAddress().endsWith ("VelmoranLimiter_UserManual_" + juce::String (code) + "_temp.html"))
            << dialog->getShownAddress();
        EXPECT_EQ (window->getName(), "MendoraEQ - User Manual");
        EXPECT_EQ (window->getConstrainer()->getMinimumWidth(), 800);
        EXPECT_EQ (window->getConstrainer()->getMaximumHeight(), 1000);
    }
}

// "MENU" is centred on the whole pill with the chevron over its right end: every translation
// must end before the chevron's glyph, and the English word keeps the pill's own text size.
TEST (BottomMenu, EveryTranslationOfMenuEndsBeforeTheChevron)
{
    UiTypeface::installAsDefault(); // the interface's own typeface, as the editor's look installs it
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    Host host (processor);
    auto* language = processor.apvts.getParameter ("current_language");
    ASSERT_NE (language, nullptr);

    for (int index = 0; index < 7; ++index)
    {
        // The parameter takes a 0 to 1 value, so the plain language index is converted first.
        language->setValueNotifyingHost (language->convertTo0to1 ((float) index));
        host.menu.localeChanged();
        auto& button = host.menu.getMenuButton();
        const auto text = button.getButtonText();
        // 40 is the middle of the 80 px pill, so half the text lies to its right: a 40 px word
        // ends at 60.
        const auto textRight = 40.0f + 0.5f * WidgetPainting::boldFont (button.getFontHeight()).getStringWidthFloat (text);
        // The sum comes to 16 px left of the arrow button's right edge; the check then allows half
        // a pixel for rounding.
        const auto glyphLeft = (float) host.menu.getArrowButton().getRight() - 18.0f + 4.0f - 2.0f;
        EXPECT_LE (textRight, glyphLeft + 0.5f) << text;
        if (index == 0)
        {
            EXPECT_FLOAT_EQ (button.getFontHeight(), 14.0f);
        }
        // Long words may shrink the text, but not below a height of 8.
        EXPECT_GE (button.getFontHeight(), 8.0f) << text;
    }
}

// The popup widens for the longest entry of a language (the Portuguese audio settings), so
// every caption keeps its full size and stays clear of its pill's round ends.
TEST (BottomMenu, EveryEntryHoldsItsCaptionInEveryLanguage)
{
    UiTypeface::installAsDefault();
    bars::ScopedDeliverable deliverable (true);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    Host host (processor);
    host.strip.setBounds (0, 700, 1000, 40);
    auto* language = processor.apvts.getParameter ("current_language");
    ASSERT_NE (language, nullptr);

    int widest = 0;
    for (int index = 0; index < 7; ++index)
    {
        language->setValueNotifyingHost (language->convertTo0to1 ((float) index));
        // The parameter, the table and then localeChanged come before the popup opens, so that it
        // is measured with the new captions.
        LocaleManager::getInstance().loadLocale (locales::languageCodes()[index]);
        pumpMessages (20);
        host.menu.localeChanged();
        host.menu.getMenuButton().setToggleState (true, juce::sendNotificationSync);
        auto& popup = host.menu.getPopup();
        for (auto* entry : { &popup.getAccountButton(), &popup.getSettingsButton(), &popup.getColourButton(),
                             popup.getAudioSettingsButton(), &popup.getManualButton() })
        {
            // The audio settings button can be null in the plug-in; the standalone setting above
            // makes it exist here.
            ASSERT_NE (entry, nullptr);
            EXPECT_GE (entry->getWidth(), entry->getWidthForCaption (entry->getHeight())) << index << " " << entry->getButtonText();
        }
        EXPECT_GE (popup.getWidth(), 240);
        widest = std::max (widest, popup.getWidth());
        host.menu.getMenuButton().setToggleState (false, juce::sendNotificationSync);
    }
    // Without this the loop could pass with the popup at 240 throughout, and the widening would go
    // untested.
    EXPECT_GT (widest, 240) << "some language needs more than the usual width";
}
} // namespace bottom_menu_test
