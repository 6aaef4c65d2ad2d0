/*
 * Checks the frame of the preset browser page: where its controls sit, how the search field reacts
 * to width and text, what showing, hiding and the buttons do, and how the settings card and
 * notices open and close. The tests get their page from openPage() of the shared fixture, then
 * call it directly or click it through a TestWindow. Where an action posts its work to a later
 * message-loop turn, pumpMessages() or settle() has to run before the result is checked. Once
 * page.reset() has run, the browser reference is dead and must not be used.
 */
#include "PresetBrowserTestSupport.h"

#include "ui/presets/PresetSettingsComponent.h"
#include "ui/widgets/WidgetPainting.h"

namespace preset_browser_shell_test
{
using namespace mendora::test;
using namespace mendora::test::presets;
using R = juce::Rectangle<int>;

class PresetBrowserShell : public PresetBrowserTest
{
};

/** The search caption's width: 60, or what "SEARCH:" needs with the label's borders. */
int searchCaptionWidth (PresetPanel& browser)
{
    // The width is measured with the label's own font and text, so the expected positions move
    // along when the caption's wording or font changes.
    auto& label = browser.getSearchLabel();
    return juce::jmax (60, WidgetPainting::textWidth (label.getFont(), label.getText()) + label.getBorderSize().getLeftAndRight());
}

// Compares the bounds of every listed control with positions built up from left to right. Only the
// captions' widths are asked of the page; margins, gaps and heights are fixed numbers here, so a
// change of the layout has to be repeated in the table below.
TEST_F (PresetBrowserShell, LayoutAt942By600)
{
    auto& browser = openPage();
    // The clear button shows only while the field holds text, so some text has to be there before
    // its visibility is checked at the end.
    browser.getSearchEditor().setText ("a", true);
    pumpMessages (30); // the editor reports its change on a later turn
    browser.resized();

    struct Case
    {
        juce::Component* component;
        R expected;
        const char* what;
    };
    // The search row follows the caption; each pill is as wide as its caption needs at 30 px
    // (never less than 90 for FILTER, 80 for the others).
    const int x = 12 + searchCaptionWidth (browser) + 10;
    const auto pill = [] (HorizontalButton* button, int minimum) { return button->getWidthForCaption (30, minimum); };
    const int filter = pill (browser.filterButtonPtr(), 90), all = pill (browser.allButtonPtr(), 80),
              factory = pill (browser.factoryButtonPtr(), 80), user = pill (browser.userButtonPtr(), 80);
    const int load = pill (browser.loadButtonPtr(), 80), save = pill (browser.saveButtonPtr(), 80),
              resave = pill (browser.resaveButtonPtr(), 80), deleteWidth = pill (browser.deleteButtonPtr(), 80);
    const int keepOpen = pill (browser.keepOpenButtonPtr(), 80), closePanel = pill (browser.closePanelButtonPtr(), 80);
    // The PRESETS caption is centred on 471, half of 942, and gives way to DELETE. With all four
    // buttons at their minimum of 80, deleteRight is 12 + 4 * 80 + 3 * 10 = 362, which leaves 471
    // - 372 = 99 on each side, so the caption is 198 wide and starts at 372 instead of reaching
    // its full 200.
    const int deleteRight = 12 + load + 10 + save + 10 + resave + 10 + deleteWidth;
    const int captionHalf = juce::jmin (100, 471 - (deleteRight + 10));
    // With a caption 60 wide, x is 82: the field spans 82 to 302, the clear button 276 to 298
    // inside it, and FILTER starts at 312. The three tables are 5 px apart and end at 930, which
    // keeps the 12 px margin on the right.
    const Case cases[] = {
        { browser.getSettingsButton(), { 868, 8, 30, 30 }, "gear" },
        { &browser.getSearchLabel(), { 12, 44, x - 22, 30 }, "search caption" },
        { &browser.getSearchEditor(), { x, 44, 220, 30 }, "search field" },
        { browser.getClearSearchButton(), { x + 194, 48, 22, 22 }, "clear search" },
        { browser.filterButtonPtr(), { x + 230, 44, filter, 30 }, "FILTER" },
        { browser.allButtonPtr(), { x + 240 + filter, 44, all, 30 }, "ALL" },
        { browser.factoryButtonPtr(), { x + 248 + filter + all, 44, factory, 30 }, "FACTORY" },
        { browser.userButtonPtr(), { x + 256 + filter + all + factory, 44, user, 30 }, "USER" },
        { &browser.getTableTitleLabel(), { 12, 94, 918, 20 }, "table caption" },
        { browser.getMasterCategoryTable(), { 12, 114, 163, 438 }, "master table" },
        { browser.getSubcategoryTable(), { 180, 114, 290, 438 }, "sub-category table" },
        { browser.getPresetTable(), { 475, 114, 455, 438 }, "preset table" },
        { browser.loadButtonPtr(), { 12, 562, load, 30 }, "LOAD" },
        { browser.saveButtonPtr(), { 22 + load, 562, save, 30 }, "SAVE" },
        { browser.resaveButtonPtr(), { 32 + load + save, 562, resave, 30 }, "RESAVE" },
        { browser.deleteButtonPtr(), { deleteRight - deleteWidth, 562, deleteWidth, 30 }, "DELETE" },
        { &browser.getPageTitleLabel(), { 471 - captionHalf, 562, 2 * captionHalf, 30 }, "PRESETS caption" },
        { browser.keepOpenButtonPtr(), { 930 - closePanel - 10 - keepOpen, 562, keepOpen, 30 }, "OPEN" },
        { browser.closePanelButtonPtr(), { 930 - closePanel, 562, closePanel, 30 }, "CLOSE" },
        { &browser.getDialogLayer(), { 0, 0, 942, 600 }, "dialog layer" },
    };
    for (const auto& test : cases)
    {
        // A missing control has to stop the test here, because the next line dereferences the
        // pointer.
        ASSERT_NE (test.component, nullptr) << test.what;
        EXPECT_EQ (test.component->getBounds(), test.expected) << test.what;
    }
    EXPECT_TRUE (browser.getClearSearchButton()->isVisible());
    // JUCE draws later children in front, so the dialog layer has to be the last child to cover
    // the rest of the page.
    EXPECT_EQ (browser.getChildren().getLast(), &browser.getDialogLayer());
}

// Drives the field through its limits by resizing the page: it takes the width the pills leave
// over, but at least 90 and at most 220. The second half checks that the clear button needs both
// text and enough room.
TEST_F (PresetBrowserShell, SearchFieldWidthAndClearButton)
{
    auto& browser = openPage();
    // Width left after the caption and its gap → field width.
    const int captionAndGap = searchCaptionWidth (browser) + 10;
    struct Case
    {
        int freeWidth;
        int fieldWidth;
    };
    // The pills take their captions' widths (366 with the gaps in the old English layout).
    const int pills = 10 + browser.filterButtonPtr()->getWidthForCaption (30, 90) + 10 + browser.allButtonPtr()->getWidthForCaption (30, 80)
                      + 8 + browser.factoryButtonPtr()->getWidthForCaption (30, 80) + 8 + browser.userButtonPtr()->getWidthForCaption (30, 80);
    // The first two cases sit just below and exactly at the lower limit, 134 passes through
    // unchanged, and the last two reach the upper limit exactly and go far beyond it.
    for (const auto test : { Case { pills + 89, 90 }, Case { pills + 90, 90 }, Case { pills + 134, 134 }, Case { pills + 220, 220 }, Case { 900, 220 } })
    {
        // 24 is the left and right margin of 12 each. Adding it and the caption with its gap makes
        // freeWidth exactly what the field and the pills have to share.
        browser.setSize (test.freeWidth + 24 + captionAndGap, 600);
        EXPECT_EQ (browser.getSearchEditor().getWidth(), test.fieldWidth) << test.freeWidth;
    }

    browser.setSize (942, 600);
    EXPECT_FALSE (browser.getClearSearchButton()->isVisible()) << "no text";
    browser.getSearchEditor().setText ("warm", true);
    pumpMessages (30);
    EXPECT_TRUE (browser.getClearSearchButton()->isVisible());
    // The text is still "warm" at this point, so the narrow field alone has to hide the button.
    browser.setSize (24 + captionAndGap + 40, 600); // field narrower than 44
    EXPECT_FALSE (browser.getClearSearchButton()->isVisible());
    browser.setSize (942, 600);
    // triggerClick() posts the click instead of running it, so nothing has been cleared until the
    // messages are pumped.
    browser.getClearSearchButton()->triggerClick();
    pumpMessages (30);
    EXPECT_EQ (browser.getSearchEditor().getText(), "");
    EXPECT_EQ (browser.searchText, "");
    EXPECT_FALSE (browser.getClearSearchButton()->isVisible());

    // Tiny sizes clamp everything without complaint.
    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (30, 20), juce::Point<int> (200, 60) })
        browser.setSize (size.x, size.y);
    SUCCEED();
}

// Follows the page through show, hide and close, then presses the row buttons with nothing
// suitable selected. A preset added while the page is open serves as the marker for a rescan: its
// row appears only if the folders were read again.
TEST_F (PresetBrowserShell, ShowHideAndButtons)
{
    auto& browser = openPage (false);
    int closeRequests = 0;
    browser.onBrowserCloseRequested = [&] { ++closeRequests; };

    EXPECT_FALSE (browser.isPageOpen());
    browser.show();
    EXPECT_TRUE (browser.isPageOpen());
    settle();

    // A second show while open does nothing, so it does not rescan.
    addPreset (correctionFolder (false), "Later", uuidA);
    browser.show();
    settle();
    EXPECT_EQ (rowOf (browser, "Later"), -1);

    browser.hide();
    EXPECT_FALSE (browser.isPageOpen());
    browser.show();
    settle();
    EXPECT_GE (rowOf (browser, "Later"), 0) << "hide then show rescans";

    // The handler is called directly, so the request and the closed state can be checked at once.
    // CLOSE has to do both: tell its owner through onBrowserCloseRequested and close the page
    // itself.
    browser.buttonClicked (browser.closePanelButtonPtr());
    EXPECT_EQ (closeRequests, 1);
    EXPECT_FALSE (browser.isPageOpen());

    // LOAD, RESAVE and DELETE without a selected row do nothing; LOAD and SAVE stay untoggled.
    browser.show();
    browser.selectedPresetRow = -1;
    // The toggle is switched on by hand without a notification, so finding it off afterwards
    // proves that the click handler resets it even when there is nothing to load.
    browser.loadButtonPtr()->setToggleState (true, juce::dontSendNotification);
    browser.buttonClicked (browser.loadButtonPtr());
    browser.buttonClicked (browser.resaveButtonPtr());
    browser.buttonClicked (browser.deleteButtonPtr());
    settle();
    EXPECT_FALSE (browser.loadButtonPtr()->getToggleState());
    // Any dialog would be a child of this layer, so an empty layer shows that none of the three
    // buttons opened one.
    EXPECT_EQ (browser.getDialogLayer().getNumChildComponents(), 0);

    // RESAVE on the factory-reset entry does nothing either.
    browser.selectedPresetRow = 0;
    browser.buttonClicked (browser.resaveButtonPtr());
    settle();
    EXPECT_EQ (browser.getResaveDialog(), nullptr);
}

// Right after opening, the gear already has its tooltip while LOAD has none. localeChanged() fills
// in the button tooltips, and the caption and the column header must still read correctly after
// it.
TEST_F (PresetBrowserShell, TooltipsArriveWithTheFirstLanguageChange)
{
    auto& browser = openPage();
    EXPECT_EQ (browser.getSettingsButton()->getTooltip(), "Preset settings");
    EXPECT_TRUE (browser.loadButtonPtr()->getTooltip().isEmpty());

    browser.localeChanged();
    EXPECT_TRUE (browser.loadButtonPtr()->getTooltip().startsWith ("Load the selected preset"));
    EXPECT_EQ (browser.allButtonPtr()->getTooltip(), "Show all presets (Factory and User).");
    EXPECT_EQ (browser.getSearchLabel().getText(), "SEARCH:");
    // getColumnName() takes a column id, not a position; 2 is the id of the Source column.
    EXPECT_EQ (browser.getPresetTable()->getTableListBox()->getHeader().getColumnName (2), "Source");
}

// Takes the settings card through its life: opened and closed by the gear, laid out, tied to the
// drive mode parameter in both directions, and removed by its own close button.
TEST_F (PresetBrowserShell, SettingsCard)
{
    auto& browser = openPage();
    ui::TestWindow window (*holder, 942, 600);
    auto* driveMode = processor->apvts.getParameter ("factory_drive_mode");

    // Gear: open, close, open again with the current value.
    browser.getSettingsButton()->triggerClick();
    pumpMessages (10);
    ASSERT_NE (browser.getSettingsCard(), nullptr);
    browser.getSettingsButton()->triggerClick();
    pumpMessages (10);
    EXPECT_EQ (browser.getSettingsCard(), nullptr);
    // Parameters are set in the range 0 to 1, so the choice index has to be converted first. The
    // value is set while no card is open, which means the new card has to read it when it is
    // built.
    driveMode->setValueNotifyingHost (driveMode->convertTo0to1 (0.0f));
    browser.getSettingsButton()->triggerClick();
    pumpMessages (10);
    auto* card = browser.getSettingsCard();
    ASSERT_NE (card, nullptr);

    // The card is centred on the page: (942 - 440) / 2 = 251 and (600 - 268) / 2 = 166. The bounds
    // below are relative to the card, with a margin of 20 on its left and right.
    EXPECT_EQ (card->getBounds(), R (251, 166, 440, 268));
    EXPECT_EQ (card->getCloseButton()->getBounds(), R (396, 23, 24, 24));
    EXPECT_EQ (card->getTitleLabel().getBounds(), R (20, 20, 368, 30));
    EXPECT_EQ (card->getFactoryDriveLabel().getBounds(), R (20, 64, 400, 18));
    EXPECT_EQ (card->getDropdown()->getBounds(), R (20, 88, 400, 34));
    EXPECT_EQ (card->getDescriptionLabel().getBounds(), R (20, 134, 400, 114));
    EXPECT_EQ (card->getDropdown()->getSelectedItemIndex(), 0);
    EXPECT_EQ (card->getTitleLabel().getText(), "PRESET SETTINGS");

    // Choosing "Personalized" writes index 2.
    card->getDropdown()->getComboBox().setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (juce::roundToInt (driveMode->convertFrom0to1 (driveMode->getValue())), 2);

    // A host change moves the drop-down without writing back.
    struct Writes : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++count; }
        void parameterGestureChanged (int, bool) override {}
        int count = 0;
    } writes;
    // Listening starts only after the choice above has been written, so that write is not counted.
    driveMode->addListener (&writes);
    driveMode->setValueNotifyingHost (driveMode->convertTo0to1 (1.0f));
    // Pumping lets the drop-down follow the parameter and would also let a write back through,
    // which would raise the count to 2.
    pumpMessages (30);
    // The listener lives on this test's stack while the parameter belongs to the processor, so it
    // has to be removed before it goes out of scope.
    driveMode->removeListener (&writes);
    EXPECT_EQ (card->getDropdown()->getSelectedItemIndex(), 1);
    EXPECT_EQ (writes.count, 1) << "only the host's own change";

    ui::snapshotToPng (*holder, "preset_browser_settings_card");

    // The close button posts the removal; a page gone by then is left alone.
    card->getCloseButton()->triggerClick();
    pumpMessages (30);
    EXPECT_EQ (browser.getSettingsCard(), nullptr);

    browser.getSettingsButton()->triggerClick();
    pumpMessages (10);
    browser.getSettingsCard()->getCloseButton()->triggerClick();
    // The page goes before any message is pumped, so what the close button posted is still waiting
    // when its target is gone.
    page.reset();
    pumpMessages (30);
    SUCCEED();
}

// The open card is a dialog of the layer that covers the page; the gear beside it still takes
// a person's click and closes it. With another dialog open the gear opens no card over it.
TEST_F (PresetBrowserShell, TheGearClosesItsCardThroughTheDialogLayer)
{
    addPreset (correctionFolder (true), "Factory One", uuidA);
    auto& browser = openPage();
    ui::TestWindow window (*holder, 942, 600);
    auto& gear = *browser.getSettingsButton();

    window.click (gear);
    ASSERT_NE (browser.getSettingsCard(), nullptr);
    // LOAD lies behind the dialog layer, so this click must not reach it or dismiss the card.
    window.click (*browser.loadButtonPtr());
    EXPECT_NE (browser.getSettingsCard(), nullptr) << "the rest of the page stays behind the layer";
    window.click (gear);
    pumpMessages (10);
    EXPECT_EQ (browser.getSettingsCard(), nullptr);
    window.click (gear);
    pumpMessages (10);
    EXPECT_NE (browser.getSettingsCard(), nullptr) << "and opens it again";
    window.click (gear);
    pumpMessages (10);

    // A notice that stays until it is answered: the gear does nothing under it.
    browser.cellClickedForTable (rowOf (browser, "Factory One"), 1, nullptr, browser.presetRows);
    // DELETE on a factory preset answers with a notice instead of the delete dialog, which
    // supplies the second kind of dialog this check needs.
    browser.buttonClicked (browser.deleteButtonPtr());
    settle();
    ASSERT_NE (browser.getNoticeDialog(), nullptr);
    window.click (gear);
    pumpMessages (10);
    EXPECT_EQ (browser.getSettingsCard(), nullptr);
    // The one child is the notice itself; a card opened over it would make two.
    EXPECT_EQ (browser.getDialogLayer().getNumChildComponents(), 1);
}

// Writes a picture of the notice shown for deleting a factory preset. The only check is that the
// notice is open, so that the picture is not one of the bare page.
TEST_F (PresetBrowserShell, NoticesAsPictures)
{
    addPreset (correctionFolder (true), "Factory One", uuidA);
    auto& browser = openPage();
    ui::TestWindow window (*holder, 942, 600);
    browser.cellClickedForTable (rowOf (browser, "Factory One"), 1, nullptr, browser.presetRows);
    browser.buttonClicked (browser.deleteButtonPtr());
    pumpMessages (30);
    ASSERT_NE (browser.getNoticeDialog(), nullptr);
    ui::snapshotToPng (*holder, "preset_browser_notice_factory");
}
} // namespace preset_browser_shell_test
