/*
 * Exercises the general settings panel, the drawers that host it and the optimization panel, and
 * the expandable card its rows are made of. Settings are checked in both directions: a drop-down
 * selection must reach the stored setting, and a change from outside must move the drop-down
 * without being written back. Panels are built alone on a real processor or a double, or opened
 * through the master editor, where drawers replace each other. Clicks, dialogs and calls from
 * other threads take effect through the message queue, so those tests pump messages before
 * checking.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/EditorTestSupport.h"
#include "support/ProcessorDouble.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/editor/MasterEditor.h"
#include "ui/settings/OptimizationDataPanel.h"
#include "ui/settings/SettingsGeneralPanel.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"

#include <thread>

#include <gtest/gtest.h>

namespace settings_drawers_test
{
using namespace mendora::test;

// The expected texts are English, and the new-instance layout is a static setting that outlives a
// test. Both are set before each test, and the layout is also put back afterwards because some
// tests switch it to empty.
struct SettingsDrawers : public ::testing::Test
{
    void SetUp() override
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
        GraphLayout::Store::setNewInstanceLayout (GraphLayout::NewInstanceLayout::lastUsed);
    }
    void TearDown() override { GraphLayout::Store::setNewInstanceLayout (GraphLayout::NewInstanceLayout::lastUsed); }
};

// Reads the parameter's plain value, not the normalised one. The id must exist in the given state,
// because the lookup returns null for an unknown id and the result is dereferenced unchecked.
float valueOf (juce::AudioProcessorValueTreeState& state, const char* id) { return state.getRawParameterValue (id)->load(); }

/** Counts the host notifications of one parameter. */
struct HostWrites : public juce::AudioProcessorParameter::Listener
{
    // Registers for the lifetime of the object, so it must be declared after the processor that
    // owns the parameter and be destroyed before it. The parameter must not be null.
    explicit HostWrites (juce::RangedAudioParameter* p) : parameter (p) { parameter->addListener (this); }
    ~HostWrites() override { parameter->removeListener (this); }
    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}
    juce::RangedAudioParameter* parameter;
    // A plain integer: notifications arrive on the thread that sets the value, so a test writing
    // from another thread has to join it before reading this.
    int count = 0;
};

// Builds a manual migration whose number of pending items the test can change later. The lambda
// shares ownership of the integer, so the registry can keep calling it for as long as it holds the
// definition.
Migration::Definition pendingMigration (std::shared_ptr<int> pending)
{
    Migration::Definition definition;
    definition.id = "test_move";
    definition.titleKey = "migration_default_background_title";
    definition.kind = Migration::Kind::Manual;
    definition.detect = [pending] { return *pending; };
    return definition;
}

TEST_F (SettingsDrawers, GeneralPanelBuildsInBothDeliverablesWithTheProcessorsHooks)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    // The registry may already have listeners, so the test compares against this count and not
    // against zero.
    const auto listenersBefore = processor.migrationRegistry.listeners.size();

    for (const auto standalone : { true, false })
    {
        // The override is scoped to one pass of the loop and outlives the panel in the inner
        // block, so the panel is built and destroyed under the same deliverable kind.
        DeliverableKind::ScopedOverride kind (standalone);
        {
            SettingsGeneralPanel panel (state);
            panel.setSize (420, 740);
            EXPECT_EQ (panel.titleLabel.getText(), "SETTINGS");
            for (auto* dropdown : { panel.forceVolumeSliderDropdown.get(), panel.graphLayoutNewInstanceDropdown.get(),
                                    panel.bufferDefenseDropdown.get(), panel.animationDropdown.get() })
            {
                ASSERT_NE (dropdown, nullptr);
                EXPECT_EQ (dropdown->getItems().size(), 2);
                EXPECT_GE (dropdown->getSelectedItemIndex(), 0);
            }
            // A registered panel holds an id of zero or more; -1 marks one that never joined the
            // registry.
            EXPECT_GE (panel.migrationListenerId, 0);
            EXPECT_EQ (processor.migrationRegistry.listeners.size(), listenersBefore + 1);
            EXPECT_EQ (panel.migrationsCard.control, &panel.migrationsButton);
            EXPECT_TRUE (panel.migrationsCard.controlLeading);
            EXPECT_EQ (panel.migrationsCard.controlWidth, 180);
            EXPECT_EQ (panel.forceVolumeSliderCard.controlWidth, 150);
            EXPECT_EQ (panel.closeButton.getTooltip(), "X");
            EXPECT_EQ (panel.forceVolumeSliderDropdown->getTooltip(),
                       "Force the system volume slider to stay visible even when the output device does not advertise software volume control.");
            EXPECT_FALSE (panel.closeButton.getClickingTogglesState());
        }
        EXPECT_EQ (processor.migrationRegistry.listeners.size(), listenersBefore) << "the panel leaves the registry";
    }
}

TEST_F (SettingsDrawers, GeneralPanelWithoutTheProcessorOrItsParametersStillWorks)
{
    ui::ProcessorDouble processor; // no "buff_defense", no "bgAnimationPaused", not the product's processor
    SettingsGeneralPanel panel (processor.state);
    panel.setSize (420, 740);

    // A drop-down whose parameter is missing is not created at all and its card is hidden, so code
    // using these pointers has to allow for null.
    EXPECT_EQ (panel.bufferDefenseDropdown, nullptr);
    EXPECT_EQ (panel.animationDropdown, nullptr);
    EXPECT_EQ (panel.bufferDefenseCard.control, nullptr);
    EXPECT_FALSE (panel.bufferDefenseCard.isVisible());
    EXPECT_FALSE (panel.animationCard.isVisible());
    EXPECT_EQ (panel.migrationListenerId, -1);
    EXPECT_FALSE (panel.migrationsCard.isVisible());

    panel.migrationsButton.triggerClick(); // no registry: nothing to open
    pumpMessages (20);
    EXPECT_EQ (panel.migrationDialog, nullptr);

    // This setting is a property of the state tree and not a parameter, so it can be written even
    // on the double.
    panel.forceVolumeSliderDropdown->getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_TRUE ((bool) processor.state.state.getProperty ("force_volume_slider"));
}

TEST_F (SettingsDrawers, DropdownsMoveTheirSettingsAndFollowThem)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    SettingsGeneralPanel panel (state);

    // Each drop-down writes its setting; item 0 is "On" (or "Last Used Layout").
    struct Case { const char* what; RoundedDropDownContainer* dropdown; int item; std::function<bool()> holds; };
    // Each pair first picks the item that is not selected at the start, so both selections are
    // real changes. For the two parameter settings the item index equals the parameter value: item
    // 0 means 0, which is off for buffer defence and playing for the animation.
    const std::vector<Case> cases {
        { "force on", panel.forceVolumeSliderDropdown.get(), 0, [&] { return (bool) state.state.getProperty ("force_volume_slider"); } },
        { "force off", panel.forceVolumeSliderDropdown.get(), 1, [&] { return ! (bool) state.state.getProperty ("force_volume_slider"); } },
        { "layout empty", panel.graphLayoutNewInstanceDropdown.get(), 1,
          [] { return GraphLayout::Store::getNewInstanceLayout() == GraphLayout::NewInstanceLayout::empty; } },
        { "layout last used", panel.graphLayoutNewInstanceDropdown.get(), 0,
          [] { return GraphLayout::Store::getNewInstanceLayout() == GraphLayout::NewInstanceLayout::lastUsed; } },
        { "buffer defence off", panel.bufferDefenseDropdown.get(), 0, [&] { return valueOf (state, "buff_defense") < 0.5f; } },
        { "buffer defence on", panel.bufferDefenseDropdown.get(), 1, [&] { return valueOf (state, "buff_defense") > 0.5f; } },
        { "animation playing", panel.animationDropdown.get(), 0, [&] { return valueOf (state, "bgAnimationPaused") < 0.5f; } },
        { "animation paused", panel.animationDropdown.get(), 1, [&] { return valueOf (state, "bgAnimationPaused") > 0.5f; } },
    };
    for (const auto& c : cases)
    {
        c.dropdown->getComboBox().setSelectedItemIndex (c.item, juce::sendNotificationSync);
        EXPECT_TRUE (c.holds()) << c.what;
    }

    // Changes made elsewhere (a host, a preset, another drawer) show in the drop-downs without
    // being written back.
    HostWrites defenseWrites (state.getParameter ("buff_defense")), animationWrites (state.getParameter ("bgAnimationPaused"));
    // The loop above left force off, defence on and animation paused, so all three outside writes
    // are real changes. The counters were attached only afterwards and start from zero.
    state.getParameter ("buff_defense")->setValueNotifyingHost (0.0f);
    // Writes from a second thread, as a host may do. Joining at once ensures that the write is
    // complete before the message loop is pumped.
    std::thread ([&] { state.getParameter ("bgAnimationPaused")->setValueNotifyingHost (0.0f); }).join();
    state.state.setProperty ("force_volume_slider", true, nullptr);
    pumpUntil ([&] { return panel.forceVolumeSliderDropdown->getSelectedItemIndex() == 0
                            && panel.bufferDefenseDropdown->getSelectedItemIndex() == 0
                            && panel.animationDropdown->getSelectedItemIndex() == 0; }, 1000);
    EXPECT_EQ (panel.forceVolumeSliderDropdown->getSelectedItemIndex(), 0);
    EXPECT_EQ (panel.bufferDefenseDropdown->getSelectedItemIndex(), 0);
    EXPECT_EQ (panel.animationDropdown->getSelectedItemIndex(), 0);
    // A write-back could still be queued after the drop-downs have moved, so more messages are
    // pumped before counting. The one expected notification is the outside write itself.
    pumpMessages (20);
    EXPECT_EQ (defenseWrites.count, 1) << "following the host must not write back";
    EXPECT_EQ (animationWrites.count, 1);

    // A language change relabels the items and keeps every selection, writing nothing.
    auto* language = state.getParameter ("current_language");
    // The setter takes a normalised value, so language 4 is converted first. The same index picks
    // the expected text from the string table below.
    language->setValueNotifyingHost (language->convertTo0to1 (4.0f));
    panel.localeChanged();
    EXPECT_EQ (panel.bufferDefenseDropdown->getComboBox().getText(), juce::String::fromUTF8 (LocaleStrings::defense_off[4]).toUpperCase());
    EXPECT_EQ (panel.forceVolumeSliderDropdown->getSelectedItemIndex(), 0);
    EXPECT_EQ (panel.animationDropdown->getSelectedItemIndex(), 0);
    EXPECT_EQ (defenseWrites.count, 1);
    EXPECT_EQ (animationWrites.count, 1);
    // Moves the language parameter back to the low end of its range.
    language->setValueNotifyingHost (0.0f);
}

TEST_F (SettingsDrawers, MigrationsRowFollowsTheRegistryAndOpensTheDialog)
{
    ZAROLimiterAudioProcessor processor;
    auto pending = std::make_shared<int> (0);
    processor.migrationRegistry.definitions.push_back (pendingMigration (pending));

    // The dialog is attached to the top-level component and not to the panel, so the panel needs a
    // parent here. It fills the right-hand side: 540 + 420 = 960 and 40 + 740 = 780.
    juce::Component topLevel;
    topLevel.setSize (960, 780);
    SettingsGeneralPanel panel (processor.getValueTreeState());
    topLevel.addAndMakeVisible (panel);
    panel.setBounds (540, 40, 420, 740);
    // Nothing is pending yet, so the row stays hidden although a migration is defined.
    EXPECT_FALSE (panel.migrationsCard.isVisible());

    *pending = 3;
    // The count is read anew on each refresh: after two runs the row must still say 3, not 6.
    processor.migrationRegistry.refreshDetection();
    processor.migrationRegistry.refreshDetection();
    EXPECT_TRUE (panel.migrationsCard.isVisible());
    EXPECT_TRUE (panel.migrationsCard.descriptionLabel.getText().startsWith ("3 item(s) need migrating"));
    EXPECT_EQ (panel.migrationsButton.getButtonText(), "MIGRATIONS");
    ui::snapshotToPng (panel, "drawer_general_settings_with_migrations");

    panel.migrationsButton.triggerClick();
    pumpUntil ([&] { return panel.migrationDialog != nullptr; }, 1000);
    ASSERT_NE (panel.migrationDialog, nullptr);
    EXPECT_EQ (panel.migrationDialog->getParentComponent(), &topLevel);
    // A second press replaces the open dialog with a fresh one.
    juce::Component::SafePointer<juce::Component> first (panel.migrationDialog.get());
    // The safe pointer turns null when the first dialog is deleted. Comparing plain addresses
    // would prove nothing, as the new dialog could be allocated where the old one was.
    panel.migrationsButton.triggerClick();
    pumpUntil ([&] { return first == nullptr; }, 1000);
    EXPECT_EQ (first, nullptr);
    ASSERT_NE (panel.migrationDialog, nullptr);
    panel.migrationDialog->closeButton.triggerClick();
    pumpUntil ([&] { return panel.migrationDialog == nullptr; }, 1000);
    EXPECT_EQ (panel.migrationDialog, nullptr);

    *pending = 0;
    // With the count back at zero, the row must disappear again without the panel being rebuilt.
    processor.migrationRegistry.refreshDetection();
    processor.migrationRegistry.refreshDetection();
    EXPECT_FALSE (panel.migrationsCard.isVisible());
}

TEST_F (SettingsDrawers, EditorDrawersKeepTheirPanelsAndMarkTheDataDrawer)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto& main = *editor->getMainEditor();
    // Attached after the editor is open, so writes made while it was being built are not counted.
    HostWrites nav4 (state.getParameter ("nav4_button"));

    main.openSettingsGeneralDrawer();
    auto* general = dynamic_cast<SettingsGeneralPanel*> (main.getSettingsGeneralSlot().panel);
    ASSERT_NE (general, nullptr);
    // Picks the item that is not the default, so that finding it still selected later shows the
    // panel was kept and not rebuilt.
    general->graphLayoutNewInstanceDropdown->getComboBox().setSelectedItemIndex (1, juce::sendNotificationSync);

    // The data drawer marks itself in "nav4_button" and slides the general drawer out.
    processor.cpuLoad.cpuLoadPercent = 42.0;
    main.openOptimizationDataDrawer();
    auto* data = dynamic_cast<OptimizationDataPanel*> (main.getOptimizationDataSlot().panel);
    ASSERT_NE (data, nullptr);
    // Only one of the two drawers is open at a time. The host's flag changes at once, while the
    // slide-out animation is still to run.
    EXPECT_FALSE (main.getSettingsGeneralSlot().host->isOpen);
    EXPECT_GT (valueOf (state, "nav4_button"), 0.5f);
    EXPECT_EQ (nav4.count, 1);
    EXPECT_EQ (data->optimizationPanel->cpuLoadValue.getText(), "42.0%") << "metrics are read at opening";

    main.openOptimizationDataDrawer(); // already open: no second write
    // Lets the slide-in finish, so the later slide-out starts from a fully open drawer and any
    // write at the end of the animation would be counted.
    pumpUntil ([&] { return main.getOptimizationDataSlot().host->progress >= 1.0f; }, 2000);
    EXPECT_EQ (nav4.count, 1);

    // The general drawer comes back with the same panel and its selection; the mark goes.
    main.openSettingsGeneralDrawer();
    EXPECT_LT (valueOf (state, "nav4_button"), 0.5f);
    EXPECT_EQ (main.getSettingsGeneralSlot().panel, general);
    EXPECT_EQ (general->graphLayoutNewInstanceDropdown->getSelectedItemIndex(), 1);
    // The drawer is hidden only when its slide-out ends. Waiting for that makes the count of 2
    // cover the whole cycle: one write for opening, one for closing.
    pumpUntil ([&] { return ! main.getOptimizationDataSlot().host->isVisible(); }, 2000);
    EXPECT_EQ (nav4.count, 2) << "the slide-out's end does not write again";

    // Close buttons slide their drawers out.
    general->closeButton.triggerClick();
    pumpMessages (20);
    EXPECT_FALSE (main.getSettingsGeneralSlot().host->isOpen);
    main.openOptimizationDataDrawer();
    // The pointer taken at the first opening is still used here, which relies on the drawer
    // keeping its panel between openings.
    data->closeButton.triggerClick();
    pumpMessages (20);
    EXPECT_FALSE (main.getOptimizationDataSlot().host->isOpen);
    // Closing by button must clear the mark too, just as switching to the other drawer does.
    EXPECT_LT (valueOf (state, "nav4_button"), 0.5f);
}

TEST_F (SettingsDrawers, OpenersCalledFromAnotherThreadRunOnTheMessageThread)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto& main = *editor->getMainEditor();

    std::thread ([&] { main.openSettingsGeneralDrawer(); }).join();
    // The thread has finished, yet nothing is open: the call only posted the work, and this thread
    // has not pumped messages since.
    EXPECT_EQ (main.getSettingsGeneralSlot().host, nullptr);
    pumpUntil ([&] { return main.getSettingsGeneralSlot().host != nullptr; }, 1000);
    ASSERT_NE (main.getSettingsGeneralSlot().host, nullptr);
    EXPECT_TRUE (main.getSettingsGeneralSlot().host->isOpen);

    // A posted opening whose editor has gone does nothing.
    std::thread ([&] { main.openOptimizationDataDrawer(); }).join();
    // Destroys the main editor while the opening is still queued. The reference taken above is
    // dangling from here on and must not be used; pumping then delivers the message to an editor
    // that no longer exists.
    editor->switchToBlackout();
    pumpMessages (100);
    EXPECT_EQ (editor->getMainEditor(), nullptr);
}

TEST_F (SettingsDrawers, GeneralPanelStartsFromTheStoredValues)
{
    // A void value means the property is absent from the state. That must show as off, item 1,
    // exactly like a stored false.
    struct Case { juce::var force; GraphLayout::NewInstanceLayout layout; int forceItem; int layoutItem; };
    for (const auto& c : { Case { {}, GraphLayout::NewInstanceLayout::lastUsed, 1, 0 },
                           Case { true, GraphLayout::NewInstanceLayout::empty, 0, 1 },
                           Case { false, GraphLayout::NewInstanceLayout::lastUsed, 1, 0 } })
    {
        ZAROLimiterAudioProcessor processor;
        auto& state = processor.getValueTreeState();
        if (! c.force.isVoid())
            state.state.setProperty ("force_volume_slider", c.force, nullptr);
        // The stored values have to be in place before the panel is built, because this test looks
        // at what it reads on construction.
        GraphLayout::Store::setNewInstanceLayout (c.layout);

        SettingsGeneralPanel panel (state);
        EXPECT_EQ (panel.forceVolumeSliderDropdown->getSelectedItemIndex(), c.forceItem) << c.force.toString();
        EXPECT_EQ (panel.graphLayoutNewInstanceDropdown->getSelectedItemIndex(), c.layoutItem);
        // For the void case the property must still be missing after the panel was built: showing
        // the default must not store it.
        EXPECT_FALSE (state.state.hasProperty ("force_volume_slider") && c.force.isVoid()) << "showing writes nothing";

        // The parameters' defaults: buffer defense on, animation paused.
        EXPECT_EQ (panel.bufferDefenseDropdown->getComboBox().getText(), "ON");
        EXPECT_EQ (panel.animationDropdown->getComboBox().getText(), "PAUSED");
        EXPECT_EQ (panel.forceVolumeSliderDropdown->getComboBox().getText(), c.forceItem == 0 ? "ON" : "OFF");
        EXPECT_EQ (panel.forceVolumeSliderCard.titleLabel.getText(), "ALWAYS SHOW VOLUME SLIDER");
        EXPECT_EQ (panel.preferencesSectionLabel.getText(), "PREFERENCES");
    }

    // Shown again after an outside change that arrived while it was hidden: synced at once.
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    SettingsGeneralPanel panel (state);
    panel.setVisible (false);
    state.getParameter ("buff_defense")->setValueNotifyingHost (0.0f);
    // No messages are pumped between this and the check, so the sync has to happen inside the
    // visibility change.
    panel.setVisible (true);
    EXPECT_EQ (panel.bufferDefenseDropdown->getSelectedItemIndex(), 0);
}

TEST_F (SettingsDrawers, CardsExpandOnPressAndGrowWithTheirDescription)
{
    SettingCard card;
    card.setSize (396, 40);
    // Text is measured in the real font, so the word counts adapt to the platform's glyph widths.
    const auto wordWidth = juce::Font (12.0f).getStringWidthFloat ("word ");
    const auto words = [&] (float lines)
    {
        juce::String text;
        // 366 px is the 396 px card less 30 px of insets. If a word took 30 px, 1.5 lines would
        // need ceil (549 / 30) = 19 words.
        for (int i = 0; i < (int) std::ceil (lines * 366.0f / wordWidth); ++i)
            text << "word ";
        return text.trim();
    };

    EXPECT_EQ (card.getHeightForWidth (396), 40) << "collapsed";
    ui::TestWindow window (card, 396, 120);
    int layouts = 0;
    card.onLayoutChanged = [&] { ++layouts; };
    // The point lies halfway down the 40 px header, which is the part that toggles the card.
    window.click ({ 200, 20 });
    EXPECT_TRUE (card.expanded);
    EXPECT_EQ (layouts, 1);
    EXPECT_EQ (card.getHeightForWidth (396), 40) << "expanded without a description";
    EXPECT_FALSE (card.descriptionLabel.isVisible());

    struct Case { float lines; int height; };
    // One line gives 65 px and each further line adds 12: 77 for two, 89 for three. Six lines also
    // give 89, so the description is capped at three lines.
    for (const auto c : { Case { 0.3f, 65 }, Case { 1.5f, 77 }, Case { 2.5f, 89 }, Case { 6.0f, 89 } })
    {
        card.descriptionLabel.setText (words (c.lines), juce::dontSendNotification);
        EXPECT_EQ (card.getHeightForWidth (396), c.height) << c.lines << " lines";
    }
    // At 30 px the insets use up the whole width, so the height falls back to a fixed 50 and no
    // text is measured.
    EXPECT_EQ (card.getHeightForWidth (30), 50) << "no room for text";

    // A press on the header control neither expands nor collapses.
    juce::TextButton control;
    card.setControl (&control);
    // The control ends 10 px from the right edge: 396 - 10 - 150 = 236. The title runs from 30 to
    // 228, leaving a gap of 8 px.
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (236, 5, 150, 30));
    EXPECT_EQ (card.titleLabel.getBounds(), juce::Rectangle<int> (30, 0, 198, 40));
    // x = 300 falls on the control, which spans 236 to 386, whereas the next click at 100 hits the
    // title. The layout count of 2 covers one expansion and one collapse, so the control press
    // added none.
    window.click ({ 300, 20 });
    EXPECT_TRUE (card.expanded);
    window.click ({ 100, 20 });
    EXPECT_FALSE (card.expanded);
    EXPECT_EQ (layouts, 2);

    card.controlLeading = true;
    // The flag is a plain field that triggers no layout, so it is applied by hand. The title then
    // starts after the control and the gap: 30 + 150 + 8 = 188.
    card.resized();
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (30, 5, 150, 30));
    EXPECT_EQ (card.titleLabel.getX(), 188);

    // The card is now narrower than the 30 px left inset, so both widths must clamp at zero.
    card.setSize (25, 40);
    EXPECT_EQ (control.getWidth(), 0);
    EXPECT_EQ (card.titleLabel.getWidth(), 0);
    // The control is a local variable that is destroyed before the card, so the card must let go
    // of it without deleting it.
    card.setControl (nullptr);
    EXPECT_EQ (control.getParentComponent(), nullptr);
}

TEST_F (SettingsDrawers, MigrationsRowCountsTheShownPendingItems)
{
    ZAROLimiterAudioProcessor processor;
    const auto addPending = [&] (const char* id, int count, Migration::Kind kind)
    {
        Migration::Definition definition;
        definition.id = id;
        definition.titleKey = "migration_default_background_title";
        definition.kind = kind;
        definition.detect = [count] { return count; };
        processor.migrationRegistry.definitions.push_back (definition);
    };
    // Refreshed before the panel exists, so the panel has to work out the row's visibility from
    // the registry's state when it is built.
    addPending ("hidden", 5, Migration::Kind::Silent);
    processor.migrationRegistry.refreshDetection();

    SettingsGeneralPanel panel (processor.getValueTreeState());
    panel.setSize (420, 740);
    EXPECT_FALSE (panel.migrationsRowVisible) << "a silent migration is never shown";
    const auto withoutRow = panel.layoutRows (396, false);

    addPending ("first", 3, Migration::Kind::Manual);
    addPending ("second", 4, Migration::Kind::Automatic);
    // The panel is already listening, and no messages are pumped before the checks, so the row
    // must be updated during the refresh itself.
    processor.migrationRegistry.refreshDetection();
    processor.migrationRegistry.refreshDetection();
    EXPECT_TRUE (panel.migrationsRowVisible);
    EXPECT_TRUE (panel.migrationsCard.isVisible());
    // Manual and automatic items add up to 3 + 4 = 7, while the 5 silent ones are left out.
    EXPECT_EQ (panel.migrationsCard.descriptionLabel.getText(),
               "7 item(s) need migrating. Open the migration dialog to review them.");
    EXPECT_EQ (panel.migrationsCard.titleLabel.getText(), "");
    // Showing the row adds one collapsed card of 40 px and a 6 px gap.
    EXPECT_EQ (panel.layoutRows (396, false), withoutRow + 40 + 6);
    EXPECT_EQ (panel.rowsContent.getHeight(), panel.viewport.getHeight()) << "never shorter than the viewport";

    // Tiny drawers lay out without negative sizes.
    panel.setSize (60, 30);
    for (auto* child : { (juce::Component*) &panel.titleLabel, (juce::Component*) &panel.closeButton, (juce::Component*) &panel.viewport })
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
}
} // namespace settings_drawers_test
