/*
 * Drives real ColorPanel objects through their rows, buttons and handlers and checks the outcome
 * in three places: the panel's rows and working seeds, the seeds in the shared ThemeManager, and
 * the theme file on disk. A row change goes to the manager, leaves an undo entry in the panel that
 * made it and starts a delayed save, while other panels learn of it by a broadcast. Clicks,
 * broadcasts and timers arrive through the message loop, so those checks wait in pumpUntil; direct
 * calls are checked at once. The managers are singletons, which is why the fixture resets them
 * around each test.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/theme_editor/ColorPanel.h"
#include "ui/widgets/LabelComponent.h"

#include <gtest/gtest.h>

namespace color_panel_test
{
using namespace mendora::test;
namespace TC = TemplateConstantsV2;

// Outside the anonymous namespace: the tests derive from it.
struct ColorPanelFixture : public ::testing::Test
{
    // Language and seeds survive from one test to the next in the singletons. Without this reset,
    // expected texts such as "On" and the state that the last undo returns to would depend on
    // which test ran before.
    void SetUp() override
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::defaults());
    }

    void TearDown() override
    {
        // Panels go first: destroying one with a save pending writes the file at once, which must
        // happen while home still exists, and the resets below then reach no live panel.
        panels.clear();
        Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::defaults());
        LocaleManager::getInstance().loadLocale ("en");
    }

    // The vector holds pointers, so a reference returned earlier stays valid when a second panel
    // makes the vector grow. It ends with panels.clear(), after which no test may use it.
    ColorPanel& makePanel()
    {
        panels.push_back (std::make_unique<ColorPanel> (processor.getValueTreeState()));
        return *panels.back();
    }

    juce::File themeFile() const { return ColorPanel::getThemeFile(); }

    // Reads the applied theme, not a panel's workingSeeds or rows, so a test can tell a colour
    // that is merely shown from one that took effect.
    static juce::Colour backgroundSeed() { return Theme::ThemeManager::getInstance().seeds.backgroundBase; }

    // Members are destroyed in reverse order: panels, then the processor whose value tree state
    // they were given, then home. Keep this order when adding members.
    TemporaryHome home;
    ZAROLimiterAudioProcessor processor;
    std::vector<std::unique_ptr<ColorPanel>> panels;
};

// Stands for a component that recolours itself; the count shows that one theme change visits it
// exactly once.
struct CountingRefreshable : public juce::Component, public Theme::ThemeRefreshable
{
    void refreshThemeColours() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F (ColorPanelFixture, FreshPanelShowsTheThemeWithUndoDisabled)
{
    auto& first = makePanel();
    first.primaryAccentRow.setColour (juce::Colour (0xff00ff00u), true);
    ASSERT_TRUE (first.undoButton->isEnabled());

    // Built after the first panel's change, so it must pick up the green accent from the manager
    // while starting with an empty history.
    auto& second = makePanel();
    EXPECT_FALSE (second.undoButton->isEnabled()) << "another panel's history is not this one's";
    EXPECT_EQ (second.primaryAccentRow.getColour(), juce::Colour (0xff00ff00u));
    EXPECT_EQ (second.getWidth(), 480);
    EXPECT_EQ (second.getHeight(), 896);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (second.userSlotButtons[(size_t) i].getButtonText(), "U" + juce::String (i + 1));
}

TEST_F (ColorPanelFixture, FactoryThemesFillTheRowsAndUndoStepsBack)
{
    auto& panel = makePanel();
    // triggerClick only posts a message, so the theme changes once the loop runs. A timeout is not
    // checked here because the expectations below would fail anyway.
    panel.factoryPresetButtons[7].triggerClick();
    pumpUntil ([&] { return backgroundSeed() == juce::Colour (0xfffafafau); }, 2000);

    EXPECT_EQ (panel.backgroundRow.hexEditor.getText(), "#FAFAFA");
    EXPECT_EQ (panel.pastelRow.valueLabel.getText(), "88%");
    EXPECT_EQ (panel.backingPastel1Row.valueLabel.getText(), "-29%");
    EXPECT_EQ (panel.backingPastel2Row.valueLabel.getText(), "+100%");
    EXPECT_TRUE (panel.panelBackingRow.getState());
    EXPECT_EQ (panel.panelBackingRow.toggleButton.getButtonText(), "On");

    // "5" twice is one entry; undo returns to "8", then to the defaults.
    panel.applyFactoryTheme (4);
    // The first call stores the seeds of theme "8"; the second finds nothing changed and stores
    // nothing. The history is then defaults, "8", which gives the size of 2 and the order of the
    // two undos.
    panel.applyFactoryTheme (4);
    EXPECT_EQ (panel.undoHistory.size(), 2u);
    panel.undoLastChange();
    EXPECT_EQ (backgroundSeed(), juce::Colour (0xfffafafau));
    panel.undoLastChange();
    EXPECT_FALSE (ColorPanel::seedsDiffer (Theme::ThemeManager::getInstance().seeds, Theme::ThemeSeeds::defaults()));
    EXPECT_FALSE (panel.undoButton->isEnabled());
    panel.undoLastChange(); // empty: nothing happens
    EXPECT_FALSE (ColorPanel::seedsDiffer (Theme::ThemeManager::getInstance().seeds, Theme::ThemeSeeds::defaults()));

    // Index 0 is the default theme and index 8 the first-run theme; an index past the end, such as
    // 42, falls back to the defaults.
    EXPECT_FALSE (ColorPanel::seedsDiffer (ColorPanel::factoryTheme (0), Theme::ThemeSeeds::defaults()));
    EXPECT_FALSE (ColorPanel::seedsDiffer (ColorPanel::factoryTheme (8), Theme::ThemeSeeds::firstRun()));
    EXPECT_FALSE (ColorPanel::seedsDiffer (ColorPanel::factoryTheme (42), Theme::ThemeSeeds::defaults()));
}

TEST_F (ColorPanelFixture, UndoKeepsTheNewest32RealChanges)
{
    auto& panel = makePanel();
    // Each step stores the seeds from before it, so step 9 stores 8% and step 40 stores 39%. Of
    // the 40 entries the newest 32 remain, those of steps 9 to 40, hence 0.08 at the front. The
    // synchronous notification makes every step a change of its own.
    for (int step = 1; step <= 40; ++step)
        panel.pastelRow.slider.setValue (step, juce::sendNotificationSync);
    EXPECT_EQ (panel.undoHistory.size(), (size_t) ColorPanel::maxUndoEntries);
    EXPECT_NEAR (panel.undoHistory.front().pastelAmount, 0.08f, 1.0e-6f) << "the oldest entries went first";

    // Applying the current theme again adds nothing.
    panel.applyWorkingSeeds (true);
    EXPECT_EQ (panel.undoHistory.size(), (size_t) ColorPanel::maxUndoEntries);

    // The theme stands at 40%. The first undo takes the newest entry, 39%, and the second 38%.
    panel.undoLastChange();
    panel.undoLastChange();
    EXPECT_NEAR (Theme::ThemeManager::getInstance().seeds.pastelAmount, 0.38f, 1.0e-6f);
    EXPECT_EQ (panel.pastelRow.valueLabel.getText(), "38%");
}

TEST_F (ColorPanelFixture, SeedPushRaisesNoCallbackAndAppliesNothing)
{
    auto& panel = makePanel();
    // Counters replace the panel's own callbacks, so a row that notifies during the push is caught
    // directly, even if the panel would have ignored the call.
    int calls = 0;
    for (auto* row : { &panel.backgroundRow, &panel.panelTintRow, &panel.primaryAccentRow, &panel.secondaryAccentRow })
        row->onColourChanged = [&calls] (juce::Colour) { ++calls; };
    // A braced list in a range-for needs a single element type, so the casts bring the three rows
    // to the same pointer type.
    for (auto* row : { (ColorPanel::AmountRow*) &panel.pastelRow, (ColorPanel::AmountRow*) &panel.backingPastel1Row,
                       (ColorPanel::AmountRow*) &panel.backingPastel2Row })
        row->onValueChanged = [&calls] (float) { ++calls; };
    panel.panelBackingRow.onToggled = [&calls] (bool) { ++calls; };

    // Changes the panel's copy alone. The rows must then show theme 5 while the manager keeps the
    // default background, since filling rows is not applying.
    panel.workingSeeds = ColorPanel::factoryTheme (5);
    panel.syncRowsFromSeeds();
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (panel.backgroundRow.getColour(), juce::Colour (0xff1b1630u));
    EXPECT_EQ (backgroundSeed(), Theme::ThemeSeeds::defaults().backgroundBase);

    // While the guard is up an application does nothing at all.
    panel.rowSyncInProgress = true;
    // The working seeds still hold theme 5 and so differ from the manager's. Without the guard
    // this call would add an undo entry and start the save timer, the two things checked below.
    panel.applyWorkingSeeds (true);
    panel.rowSyncInProgress = false;
    EXPECT_TRUE (panel.undoHistory.empty());
    EXPECT_FALSE (panel.isTimerRunning());
}

TEST_F (ColorPanelFixture, TheFileFollowsTheLastChangeAndAPendingSaveOutlivesThePanel)
{
    auto& panel = makePanel();
    panel.secondaryAccentRow.setColour (juce::Colour (0xff224466u), true);
    EXPECT_FALSE (themeFile().existsAsFile()) << "written 400 ms after the last change, not at once";
    ASSERT_TRUE (pumpUntil ([&] { return themeFile().existsAsFile(); }, 3000));

    Theme::ThemeSeeds stored;
    // The applied theme is stored under the "current" key. Reading it back through varToSeeds
    // checks the written form as well as the colour.
    ASSERT_TRUE (ColorPanel::varToSeeds (juce::JSON::parse (themeFile().loadFileAsString())["current"], stored));
    EXPECT_EQ (stored.accentSecondary, juce::Colour (0xff224466u));

    // Applying the current theme again still writes; a panel destroyed meanwhile writes at once.
    ASSERT_TRUE (themeFile().deleteFile());
    // With the file deleted, only a new write can bring it back. The seeds are unchanged, so this
    // shows that the save timer starts even where no undo entry is made.
    panel.applyWorkingSeeds (true);
    EXPECT_TRUE (panel.isTimerRunning());
    panel.secondaryAccentRow.setColour (juce::Colour (0xff665544u), true);
    // No messages are pumped after the last change, so the timer cannot have fired and the file
    // must come from the panel's destruction. The reference panel dangles from here on.
    panels.clear();
    ASSERT_TRUE (themeFile().existsAsFile());
    ASSERT_TRUE (ColorPanel::varToSeeds (juce::JSON::parse (themeFile().loadFileAsString())["current"], stored));
    EXPECT_EQ (stored.accentSecondary, juce::Colour (0xff665544u));
}

TEST_F (ColorPanelFixture, TwoPanelsStayInStep)
{
    auto& a = makePanel();
    auto& b = makePanel();
    a.backgroundRow.setColour (juce::Colour (0xff203040u), true);
    // The second panel is told by a message and not inside setColour, so its row changes only
    // after the loop has run.
    ASSERT_TRUE (pumpUntil ([&] { return b.backgroundRow.getColour() == juce::Colour (0xff203040u); }, 2000));
    EXPECT_EQ (b.workingSeeds.backgroundBase, juce::Colour (0xff203040u));
    EXPECT_TRUE (b.undoHistory.empty()) << "the broadcast refills the rows without applying them";

    // A change made in the second panel is then undone from the first panel's own history.
    b.pastelRow.slider.setValue (50.0, juce::sendNotificationSync);
    ASSERT_TRUE (pumpUntil ([&] { return a.pastelRow.valueLabel.getText() == "50%"; }, 2000));
    // The first panel's history holds one entry, taken before its own background change. The
    // pastel change is recorded in the second panel alone, so a single undo here is enough to
    // bring back the default background.
    a.undoLastChange();
    EXPECT_EQ (backgroundSeed(), Theme::ThemeSeeds::defaults().backgroundBase);
}

TEST_F (ColorPanelFixture, LayoutsCompactAndRegular)
{
    auto& panel = makePanel();
    panel.cardLayout = true;

    struct Case
    {
        bool compact;
        int height;
        bool scrollBar;
        bool saveShown;
    };
    // At regular height the rows just fit into 816 pixels: 816 needs no scroll bar and 815 does.
    // The Save button is there in the compact layout only.
    const Case cases[] = { { false, 896, false, false }, { false, 816, false, false }, { false, 815, true, false },
                           { true, 896, false, true },   { true, 600, true, true } }; // the bar shows where the rows do not fit
    for (const auto& c : cases)
    {
        panel.compactLayout = c.compact;
        panel.setSize (480, c.height);
        // setSize calls resized only when the size really changes. The first case asks for 480 by
        // 896, which the panel already has, so without this call the new layout flags would have
        // no effect.
        panel.resized();
        const auto where = juce::String (c.compact ? "compact " : "regular ") + juce::String (c.height);
        EXPECT_EQ (panel.viewport.getVerticalScrollBar().isVisible(), c.scrollBar) << where;
        EXPECT_EQ (panel.saveButton->isVisible(), c.saveShown) << where;
        EXPECT_EQ (panel.viewport.getViewPositionY(), 0) << where;

        // Everything lies inside the content and in section order, one row card behind each row.
        const auto content = panel.scrollContent.getLocalBounds();
        EXPECT_TRUE (content.contains (panel.doneButton->getBounds())) << where;
        EXPECT_LT (panel.styleDropDown->getBottom(), panel.backgroundRow.getY()) << where;
        EXPECT_LT (panel.secondaryAccentRow.getBottom(), panel.pastelRow.getY()) << where;
        EXPECT_LT (panel.backingPastel2Row.getBottom(), panel.factoryPresetButtons[0].getY()) << where;
        EXPECT_EQ (panel.rowCards[4].getBounds(), panel.pastelRow.getBounds()) << where;
        // The preset buttons wrap: button 7 sits on a lower line than button 0 and shares that
        // line with the first user slot.
        EXPECT_LT (panel.factoryPresetButtons[0].getBottom(), panel.factoryPresetButtons[7].getY()) << where;
        EXPECT_EQ (panel.factoryPresetButtons[7].getY(), panel.userSlotButtons[0].getY()) << where;
        if (c.compact)
        {
            // The compact layout puts Undo, Save and Done on one line below the slots; the regular
            // one puts Undo to the right of the presets and Done beneath it.
            EXPECT_EQ (panel.undoButton->getY(), panel.saveButton->getY()) << where;
            EXPECT_EQ (panel.undoButton->getY(), panel.doneButton->getY()) << where;
            EXPECT_GT (panel.undoButton->getY(), panel.userSlotButtons[0].getBottom()) << where;
        }
        else
        {
            EXPECT_GT (panel.undoButton->getX(), panel.factoryPresetButtons[6].getRight()) << where;
            EXPECT_GT (panel.doneButton->getY(), panel.undoButton->getY()) << where;
        }
        EXPECT_EQ (panel.closeIconButton.getParentComponent(), &panel) << "the close icon never scrolls away";
    }

    // The drawer paints the dark backdrop behind a card-layout panel.
    struct Backdrop : public juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (TC::CorePalette::DARK_BG); }
    } backdrop;
    backdrop.addAndMakeVisible (panel);
    for (const auto compact : { false, true })
    {
        panel.compactLayout = compact;
        backdrop.setSize (480, compact ? 640 : 896);
        panel.setBounds (backdrop.getLocalBounds());
        panel.resized();
        ui::snapshotToPng (backdrop, compact ? "theme_editor_compact" : "theme_editor_regular");
    }
    // The panel belongs to the fixture and outlives this local parent, so it is detached first.
    backdrop.removeChildComponent (&panel);
}

TEST_F (ColorPanelFixture, ANewThemeRecoloursEveryEditorTree)
{
    auto& panel = makePanel();
    juce::Component root, otherRoot;
    root.addAndMakeVisible (panel);
    // Registers a second tree by hand, as another open editor would be. The panel sits in root, so
    // otherRoot can be recoloured only through this list.
    Theme::ThemeManager::getInstance().editorRoots.emplace_back (&otherRoot);

    juce::Label accentLabel, darkLabel, clearLabel;
    // The three labels cover three outcomes: a colour equal to a palette entry moves to that
    // entry's new value, a very dark text colour becomes the primary text colour, and a
    // transparent background stays as it is.
    accentLabel.setColour (juce::Label::textColourId, TC::CorePalette::ACCENT_PINK);
    darkLabel.setColour (juce::Label::textColourId, juce::Colour (0xff101010u));
    clearLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    juce::TextButton button;
    button.setColour (juce::TextButton::buttonColourId, TC::CorePalette::ACCENT_PINK);
    CountingRefreshable refreshable;
    LabelComponent themedLabel;
    // Starts with a fixed colour that happens to equal a palette entry, so the switch to the
    // accentPink role checked below must come from the recolouring.
    themedLabel.setColourRole (LabelComponent::fixedColour);
    themedLabel.setStoredTextColour (TC::CorePalette::ACCENT_PINK);
    for (auto* child : std::initializer_list<juce::Component*> { &accentLabel, &darkLabel, &clearLabel, &refreshable, &themedLabel })
        otherRoot.addAndMakeVisible (child);
    // Placed one level deeper than the others, so it changes only if the walk goes on below a
    // component that refreshes itself.
    refreshable.addAndMakeVisible (button);

    panel.workingSeeds.accentPrimary = juce::Colour (0xff00c0a0u);
    panel.applyWorkingSeeds (true);

    // ACCENT_PINK is read again here and already holds the new accent. The next check rules out
    // that the label matches merely because neither of them changed.
    EXPECT_EQ (accentLabel.findColour (juce::Label::textColourId), TC::CorePalette::ACCENT_PINK);
    EXPECT_NE (TC::CorePalette::ACCENT_PINK, juce::Colour (0xffc315ffu)) << "the palette did change";
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), TC::CorePalette::ACCENT_PINK) << "nested children too";
    EXPECT_EQ (darkLabel.findColour (juce::Label::textColourId), TC::Text::PRIMARY);
    EXPECT_EQ (clearLabel.findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (refreshable.refreshes, 1);

    // A themed label holding a palette colour takes the new one and follows that role from now on.
    EXPECT_EQ (themedLabel.getTextColour(), TC::CorePalette::ACCENT_PINK);
    EXPECT_EQ (themedLabel.getColourRole(), LabelComponent::accentPink);
    EXPECT_EQ (themedLabel.getLabel().findColour (juce::Label::textColourId), TC::CorePalette::ACCENT_PINK);

    // The manager outlives this test, so its list must not keep an entry for a local component.
    Theme::ThemeManager::getInstance().editorRoots.clear();
    ColorPanel::repaintComponentTree (nullptr, {}); // a null tree is nothing to do
    root.removeChildComponent (&panel);
}

TEST_F (ColorPanelFixture, PickerOpensCentredReplacesAndCloses)
{
    auto& panel = makePanel();
    panel.setSize (200, 300);
    // The function is given only a row and finds the panel from it. The picker keeps a margin of 8
    // on each side, so a 200 by 300 panel leaves 200 - 16 = 184 by 300 - 16 = 284.
    ColorPanel::showPickerForRow (panel.backgroundRow);
    ASSERT_NE (panel.pickerCallout, nullptr);
    EXPECT_EQ (panel.pickerCallout->getBounds(), juce::Rectangle<int> (8, 8, 184, 284));
    EXPECT_EQ (panel.pickerCallout->getParentComponent(), &panel);

    ColorPanel::showPickerForRow (panel.primaryAccentRow);
    ASSERT_NE (panel.pickerCallout, nullptr);
    // The last child is the frontmost one, so the new picker must lie above the rows and
    // everything else in the panel.
    EXPECT_EQ (panel.getIndexOfChildComponent (panel.pickerCallout.get()), panel.getNumChildComponents() - 1);
    EXPECT_EQ (panel.pickerCallout->selector.getCurrentColour(), panel.primaryAccentRow.getColour());

    // Selector changes reach the row opaque and become the theme.
    panel.pickerCallout->selector.setCurrentColour (juce::Colour (0x80336699u));
    ASSERT_TRUE (pumpUntil ([&] { return panel.primaryAccentRow.getColour() == juce::Colour (0xff336699u); }, 2000));
    EXPECT_EQ (panel.primaryAccentRow.hexEditor.getText(), "#336699");
    EXPECT_EQ (Theme::ThemeManager::getInstance().seeds.accentPrimary, juce::Colour (0xff336699u));

    panel.pickerCallout->closeButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.pickerCallout == nullptr; }, 2000));

    panel.setSize (480, 896);
    ColorPanel::showPickerForRow (panel.backgroundRow);
    // With enough room the picker is 280 by 350 and centred: (480 - 280) / 2 = 100 and (896 - 350)
    // / 2 = 273.
    EXPECT_EQ (panel.pickerCallout->getBounds(), juce::Rectangle<int> (100, 273, 280, 350));

    ColorPanel::ColourRow loose; // outside any panel: nothing
    ColorPanel::showPickerForRow (loose);
}

TEST_F (ColorPanelFixture, UserSlotMenusAndTheirActions)
{
    auto& panel = makePanel();
    // Lists a slot's menu as "id text" without opening it, so the entries and their ids can be
    // compared in one step. The menu is kept in a variable because the iterator refers to it while
    // it runs.
    const auto itemsOf = [&panel] (int slot)
    {
        juce::StringArray items;
        const auto menu = panel.buildUserSlotMenu (slot);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.add (it.getItem().isSeparator ? juce::String ("---") : juce::String (it.getItem().itemID) + " " + it.getItem().text);
        return items;
    };
    EXPECT_EQ (itemsOf (2), juce::StringArray ({ "2 Save current to User 3" }));

    panel.factoryPresetButtons[2].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.undoHistory.size() == 1; }, 2000));
    // Passes the chosen id straight to the handler, as a closed menu would. Slot indices start at
    // 0, so index 1 is "User 2" and the button "U2".
    panel.handleUserSlotMenuResult (1, ColorPanel::saveToSlotItem);
    EXPECT_EQ (panel.userSlotButtons[1].getButtonText(), "U2*");
    EXPECT_EQ (itemsOf (1), juce::StringArray ({ "1 Load User 2", "2 Save current to User 2 (overwrite)", "---", "3 Clear User 2" }));
    EXPECT_EQ (panel.undoHistory.size(), 1u) << "saving a slot is not a theme change";

    // Written at once, with the current seeds in the second entry.
    const auto slots = ColorPanel::readUserSlots (themeFile());
    ASSERT_TRUE (slots[1].has_value());
    EXPECT_FALSE (ColorPanel::seedsDiffer (*slots[1], ColorPanel::factoryTheme (2)));

    // Loading applies it with an undo entry; a dismissed menu and an empty slot do nothing.
    panel.applyFactoryTheme (6);
    // JUCE reports 0 for a menu closed without a choice, so 0 must never be used as an item id.
    panel.handleUserSlotMenuResult (1, 0);
    panel.handleUserSlotMenuResult (3, ColorPanel::loadSlotItem);
    panel.handleUserSlotMenuResult (3, ColorPanel::clearSlotItem);
    EXPECT_EQ (backgroundSeed(), ColorPanel::factoryTheme (6).backgroundBase);
    panel.handleUserSlotMenuResult (1, ColorPanel::loadSlotItem);
    EXPECT_EQ (panel.backgroundRow.getColour(), ColorPanel::factoryTheme (2).backgroundBase);
    EXPECT_EQ (backgroundSeed(), ColorPanel::factoryTheme (2).backgroundBase);
    panel.undoLastChange();
    EXPECT_EQ (backgroundSeed(), ColorPanel::factoryTheme (6).backgroundBase);

    panel.handleUserSlotMenuResult (1, ColorPanel::clearSlotItem);
    EXPECT_EQ (panel.userSlotButtons[1].getButtonText(), "U2");
    EXPECT_FALSE (ColorPanel::readUserSlots (themeFile())[1].has_value());

    // Texts follow the language; the button texts do not.
    LocaleManager::getInstance().loadLocale ("de");
    // The menu is built anew on each call and so takes the current language at once, with no
    // message to wait for.
    EXPECT_NE (itemsOf (0)[0], "2 Save current to User 1");
    EXPECT_EQ (panel.userSlotButtons[0].getButtonText(), "U1");
}

TEST_F (ColorPanelFixture, SlotsStoredByAnotherPanelAreKept)
{
    auto& a = makePanel();
    auto& b = makePanel();
    a.handleUserSlotMenuResult (0, ColorPanel::saveToSlotItem);
    // The second panel was made before slot 1 was stored and has not seen it. Its save must merge
    // with the slots in the file, or it would wipe out the first panel's entry.
    b.handleUserSlotMenuResult (3, ColorPanel::saveToSlotItem);
    EXPECT_EQ (b.userSlotButtons[0].getButtonText(), "U1*") << "the writer takes back the merged slots";

    a.saveToFile();
    const auto slots = ColorPanel::readUserSlots (themeFile());
    EXPECT_TRUE (slots[0].has_value());
    EXPECT_TRUE (slots[3].has_value()) << "a's save kept b's slot";
    EXPECT_EQ (a.userSlotButtons[3].getButtonText(), "U4*");
}

TEST_F (ColorPanelFixture, TextsFollowTheLanguageAndKeepTheStyle)
{
    auto& panel = makePanel();
    auto* style = processor.getValueTreeState().getParameter ("backgroundStyle");
    // The host-side setter takes a value from 0 to 1, so style index 9 is converted first.
    style->setValueNotifyingHost (style->convertTo0to1 (9.0f));
    ASSERT_TRUE (pumpUntil ([&] { return panel.styleDropDown->getSelectedItemIndex() == 9; }, 2000));

    LocaleManager::getInstance().loadLocale ("de");
    ASSERT_TRUE (pumpUntil ([&] { return panel.titleLabel.getText() != "Color Theme"; }, 2000));
    // New texts mean new drop-down items. Refilling them must neither lose the selection nor write
    // another style to the parameter, which the next check reads back.
    EXPECT_EQ (panel.styleDropDown->getSelectedItemIndex(), 9);
    EXPECT_EQ ((int) style->convertFrom0to1 (style->getValue()), 9);
    EXPECT_EQ (panel.doneButton->getButtonText(), "Fertig");
    EXPECT_EQ (panel.factoryPresetButtons[9].getTooltip(), LocaleManager::getInstance().getString ("colorpanel_factory_preset_tooltip") + " 10");
    EXPECT_TRUE (panel.userSlotButtons[0].getTooltip().isEmpty());
    EXPECT_EQ (ColorPanel::getLocalizedBackgroundStyleItems().size(), 27);
}

TEST_F (ColorPanelFixture, EachPanelHasItsOwnLanguageUpdateGuard)
{
    auto& a = makePanel();
    auto& b = makePanel();
    // Without its listener the second panel can get the German texts only from the nested call
    // below.
    LocaleManager::getInstance().removeLocaleListener (&b);

    // While a updates its texts it lays itself out: from there update b, and a itself again.
    struct NestedUpdate : public juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component&, bool, bool) override
        {
            // Lets the body run once: the updates below lay out the panel again, which could call
            // this listener from within itself.
            if (std::exchange (fired, true))
                return;
            b->localeChanged();
            a->localeChanged();
        }
        ColorPanel* a = nullptr;
        ColorPanel* b = nullptr;
        bool fired = false;
    } nested;
    nested.a = &a;
    nested.b = &b;
    // The listener is called only when bounds really change. An odd size set beforehand makes sure
    // that the layout during the language update moves the viewport.
    a.viewport.setBounds (0, 0, 10, 10);
    a.viewport.addComponentListener (&nested);

    LocaleManager::getInstance().loadLocale ("de");
    pumpUntil ([&] { return nested.fired; }, 2000);
    a.viewport.removeComponentListener (&nested);
    LocaleManager::getInstance().addLocaleListener (&b);

    EXPECT_TRUE (nested.fired);
    EXPECT_EQ (a.doneButton->getButtonText(), "Fertig");
    EXPECT_EQ (b.doneButton->getButtonText(), "Fertig") << "a's update in progress does not block b";
}

// Scrolled anywhere, the theme editor keeps its close icon off every control: the header does
// not scroll, so a click on the Background drop-down's arrow never reaches the icon.
TEST_F (ColorPanelFixture, TheCloseIconStaysOffEveryControlWhileScrolling)
{
    auto& panel = makePanel();
    panel.cardLayout = true;
    panel.setVisible (true);

    std::vector<juce::Component*> controls;
    // A std::function, because the lambda calls itself. It also descends into controls it has
    // already listed, so buttons or text fields inside a slider or a row are found too.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::ComboBox*> (child) != nullptr
                || dynamic_cast<juce::Slider*> (child) != nullptr || dynamic_cast<juce::TextEditor*> (child) != nullptr)
                controls.push_back (child);
            collect (*child);
        }
    };
    collect (panel.scrollContent);
    // Guards against a pass in which the loops below have next to nothing to test.
    ASSERT_GT (controls.size(), 20u);

    for (const auto compact : { false, true })
    {
        panel.compactLayout = compact;
        panel.setSize (420, 600);
        panel.resized();
        const auto icon = panel.closeIconButton.getBoundsInParent();
        const auto maxScroll = panel.scrollContent.getHeight() - panel.viewport.getViewHeight();
        // The view position is limited to the scroll range, so the fixed offsets up to 100 are
        // real positions only if the range is larger than that.
        ASSERT_GT (maxScroll, 100);
        for (const auto scroll : { 0, 20, 42, 60, 100, maxScroll / 2, maxScroll })
        {
            panel.viewport.setViewPosition (0, scroll);
            const auto where = juce::String (compact ? "compact" : "regular") + " scrolled " + juce::String (scroll);
            for (auto* control : controls)
            {
                // Cuts each control down to what the viewport shows, since a part scrolled out of
                // view may share coordinates with the icon without being visible there.
                const auto seen = panel.getLocalArea (control, control->getLocalBounds()).getIntersection (panel.viewport.getBounds());
                EXPECT_FALSE (seen.intersects (icon)) << where << ": " << typeid (*control).name() << " " << seen.toString();
            }

            // The drop-down's arrow, at its right end, takes its own clicks.
            auto& dropDown = *panel.styleDropDown;
            const auto arrow = panel.getLocalPoint (&dropDown, juce::Point<int> (dropDown.getWidth() - 8, dropDown.getHeight() / 2));
            if (panel.viewport.getBounds().contains (arrow))
            {
                auto* hit = panel.getComponentAt (arrow);
                // The hit may be a child that the drop-down uses to draw itself, which still
                // counts as the drop-down.
                EXPECT_TRUE (hit == &dropDown || dropDown.isParentOf (hit)) << where << ": " << (hit != nullptr ? typeid (*hit).name() : "nothing");
            }
        }
        EXPECT_EQ (panel.systemTitleLabel.getParentComponent(), &panel) << "the title stays with the close icon";
    }
}

// The slot menu opens beside the row of slot buttons, below it or above it where the window
// has no room below, never over the buttons: nothing lies under the pointer that opened it.
TEST_F (ColorPanelFixture, TheSlotMenuOpensBesideTheSlotButtons)
{
    auto& panel = makePanel();
    panel.cardLayout = true;
    panel.handleUserSlotMenuResult (1, ColorPanel::saveToSlotItem); // a filled slot: load, save, clear

    juce::Component root;
    root.addAndMakeVisible (panel);
    ui::TestWindow window (root, 480, 860); // within the test screen, which limits the menu too
    auto& top = *root.getTopLevelComponent(); // the menu opens inside the panel's window
    const auto inTop = [&top] (juce::Component& c) { return top.getLocalArea (&c, c.getLocalBounds()); };

    // The slot buttons near the window's top, then so near its bottom that no menu fits below.
    panel.setBounds (0, 0, 480, 896);
    // Measured with the panel at the top of root, this gives the slots' offset inside the panel.
    // The cases shift the panel by it: in the first the buttons start at 40, in the second they
    // end at 860 - 30 = 830, leaving 30 pixels below them.
    const auto slotRow = panel.getLocalArea (&panel.userSlotButtons[1], panel.userSlotButtons[1].getLocalBounds());
    struct Case
    {
        int panelTop;
        bool opensBelow;
    };
    for (const auto& c : { Case { 40 - slotRow.getY(), true }, Case { 860 - 30 - slotRow.getBottom(), false } })
    {
        panel.setBounds (0, c.panelTop, 480, 896);
        pumpMessages (20);

        // The menu has no handle here, so it is recognised as the visible child that was not
        // present before the click.
        const juce::Array<juce::Component*> before (top.getChildren());
        panel.handleUserSlotClicked (1);
        juce::Component* menu = nullptr;
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    for (auto* child : top.getChildren())
                                        if (! before.contains (child) && child->isShowing())
                                            menu = child;
                                    return menu != nullptr;
                                },
                                2000));

        const auto menuArea = menu->getBounds();
        auto& slotButton = panel.userSlotButtons[1];
        for (auto& slot : panel.userSlotButtons)
            EXPECT_FALSE (menuArea.intersects (inTop (slot))) << menuArea.toString();
        EXPECT_FALSE (menuArea.contains (inTop (slotButton).getCentre())) << "the pointer that opened it";
        EXPECT_EQ (menuArea.getY() > inTop (slotButton).getY(), c.opensBelow) << menuArea.toString();

        juce::PopupMenu::dismissAllActiveMenus();
        // The old menu must be gone before the next case takes its list of children. The pointer
        // is only compared here, never followed, as the menu may already be deleted.
        ASSERT_TRUE (pumpUntil ([&] { return ! top.getChildren().contains (menu); }, 2000));
        panel.handleUserSlotMenuResult (1, 0);
    }
    root.removeChildComponent (&panel);
}
} // namespace color_panel_test
