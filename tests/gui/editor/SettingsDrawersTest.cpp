/*
 * Builds the two settings drawers on a real processor, or on a double lacking the product's
 * parameters, and checks that controls, stored settings and host notifications stay in step. A
 * panel used alone is driven through its drop-downs and buttons; later cases go through the main
 * editor, whose slots hold each drawer's host and panel. Effects that arrive through the message
 * queue are seen only after the test pumps it, so a check placed before the pump tells a
 * synchronous effect from a posted one. The new-instance layout lives outside the processor, so
 * the fixture resets it around each case.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/EditorTestSupport.h"
#include "support/ProcessorDouble.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/OptimizationDataPanel.h"
#include "ui/editor/SettingsGeneralPanel.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

using namespace mendora::test;

namespace
{
struct SettingsDrawers : public ::testing::Test
{
    // The texts are compared in English, so the locale is loaded before a case builds its panel.
    void SetUp() override
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
        GraphLayout::Store::setNewInstanceLayout (GraphLayout::NewInstanceLayout::lastUsed);
    }
    // Cases below switch this choice to "empty"; without the reset it would carry over into tests
    // outside this fixture.
    void TearDown() override { GraphLayout::Store::setNewInstanceLayout (GraphLayout::NewInstanceLayout::lastUsed); }
};

// The id must belong to a parameter of this state: getRawParameterValue returns null for an
// unknown id and the load would dereference it.
float valueOf (juce::AudioProcessorValueTreeState& state, const char* id) { return state.getRawParameterValue (id)->load(); }

/** Counts the host notifications of one parameter. */
struct HostWrites : public juce::AudioProcessorParameter::Listener
{
    // Registers for as long as the object lives, so it has to be declared after the processor that
    // owns the parameter and is then destroyed before it. Gestures are ignored; only value changes
    // add to the count.
    explicit HostWrites (juce::RangedAudioParameter* p) : parameter (p) { parameter->addListener (this); }
    ~HostWrites() override { parameter->removeListener (this); }
    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}
    juce::RangedAudioParameter* parameter;
    int count = 0;
};

// The detector reads the shared number at each call, so a test can change what is pending after
// the definition has been added to the registry.
Migration::Definition pendingMigration (std::shared_ptr<int> pending)
{
    Migration::Definition definition;
    definition.id = "test_move";
    definition.titleKey = "migration_default_background_title";
    definition.kind = Migration::Kind::Manual;
    definition.detect = [pending] { return *pending; };
    return definition;
}
} // namespace

TEST_F (SettingsDrawers, GeneralPanelBuildsInBothDeliverablesWithTheProcessorsHooks)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    // The count is compared relative to this baseline, so listeners that were there before the
    // panel do not matter.
    const auto listenersBefore = processor.migrationRegistry.getNumListeners();

    for (const auto standalone : { true, false })
    {
        // Declared outside the inner block, so the override still holds while the panel is built,
        // checked and destroyed.
        DeliverableKind::ScopedOverride kind (standalone);
        {
            SettingsGeneralPanel panel (state);
            panel.setSize (420, 740);
            EXPECT_EQ (panel.titleLabel.getText(), "SETTINGS");
            for (auto* dropdown : { panel.forceVolumeDropdown.get(), panel.graphLayoutDropdown.get(),
                                    panel.bufferDefenseDropdown.get(), panel.animationDropdown.get() })
            {
                // An assertion rather than an expectation, because the next two lines dereference
                // the pointer.
                ASSERT_NE (dropdown, nullptr);
                EXPECT_EQ (dropdown->getItems().size(), 2);
                EXPECT_GE (dropdown->getSelectedItemIndex(), 0);
            }
            EXPECT_EQ (panel.getListenedParameters(), juce::StringArray ({ "buff_defense", "bgAnimationPaused" }));
            EXPECT_GE (panel.registryListenerId, 0);
            EXPECT_EQ (processor.migrationRegistry.getNumListeners(), listenersBefore + 1);
            EXPECT_EQ (panel.migrationsCard.control, &panel.migrationsButton);
            EXPECT_TRUE (panel.migrationsCard.controlAtLeft);
            EXPECT_EQ (panel.migrationsCard.controlWidth, 180);
            EXPECT_EQ (panel.forceVolumeCard.controlWidth, 150);
            EXPECT_EQ (panel.closeButton.getTooltip(), "X");
            EXPECT_EQ (panel.forceVolumeDropdown->getTooltip(),
                       "Force the system volume slider to stay visible even when the output device does not advertise software volume control.");
            EXPECT_FALSE (panel.closeButton.getClickingTogglesState());
        }
        EXPECT_EQ (processor.migrationRegistry.getNumListeners(), listenersBefore) << "the panel leaves the registry";
    }
}

// Covers the panel's optional parts: a drop-down whose parameter is absent is not created, its
// card has no control, and the listener id stays at -1. The setting kept as a plain state property
// needs no parameter, so it still has to work.
TEST_F (SettingsDrawers, GeneralPanelWithoutTheProcessorOrItsParametersStillWorks)
{
    ui::ProcessorDouble processor; // no "buff_defense", no "bgAnimationPaused", not the product's processor
    SettingsGeneralPanel panel (processor.state);
    panel.setSize (420, 740);

    EXPECT_EQ (panel.bufferDefenseDropdown, nullptr);
    EXPECT_EQ (panel.animationDropdown, nullptr);
    EXPECT_EQ (panel.bufferDefenseCard.control, nullptr);
    EXPECT_TRUE (panel.getListenedParameters().isEmpty());
    EXPECT_EQ (panel.registryListenerId, -1);
    EXPECT_FALSE (panel.migrationsCard.isVisible());

    panel.migrationsButton.triggerClick(); // no registry: nothing to open
    // triggerClick posts the click instead of running it, so without the pump the null check would
    // pass before the button had done anything.
    pumpMessages (20);
    EXPECT_EQ (panel.migrationDialog, nullptr);

    // The synchronous notification makes the drop-down's callback run before the property is read
    // on the next line.
    panel.forceVolumeDropdown->getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_TRUE ((bool) processor.state.state.getProperty ("force_volume_slider"));
}

TEST_F (SettingsDrawers, DropdownsMoveTheirSettingsAndFollowThem)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    SettingsGeneralPanel panel (state);

    // Each drop-down writes its setting; item 0 is "On" (or "Last Used Layout").
    struct Case { const char* what; RoundedDropDownContainer* dropdown; int item; std::function<bool()> holds; };
    // The two items of a drop-down follow each other, so the second selection of a pair is a real
    // change even if the first was already selected. The layout pair starts with item 1 because
    // SetUp chose item 0's setting. The animation pair is inverted: the parameter means paused, so
    // "On" (item 0) has to give a value below 0.5.
    const std::vector<Case> cases {
        { "force on", panel.forceVolumeDropdown.get(), 0, [&] { return (bool) state.state.getProperty ("force_volume_slider"); } },
        { "force off", panel.forceVolumeDropdown.get(), 1, [&] { return ! (bool) state.state.getProperty ("force_volume_slider"); } },
        { "layout empty", panel.graphLayoutDropdown.get(), 1,
          [] { return GraphLayout::Store::getNewInstanceLayout() == GraphLayout::NewInstanceLayout::empty; } },
        { "layout last used", panel.graphLayoutDropdown.get(), 0,
          [] { return GraphLayout::Store::getNewInstanceLayout() == GraphLayout::NewInstanceLayout::lastUsed; } },
        { "buffer defence off", panel.bufferDefenseDropdown.get(), 1, [&] { return valueOf (state, "buff_defense") < 0.5f; } },
        { "buffer defence on", panel.bufferDefenseDropdown.get(), 0, [&] { return valueOf (state, "buff_defense") > 0.5f; } },
        { "animation on", panel.animationDropdown.get(), 0, [&] { return valueOf (state, "bgAnimationPaused") < 0.5f; } },
        { "animation off", panel.animationDropdown.get(), 1, [&] { return valueOf (state, "bgAnimationPaused") > 0.5f; } },
    };
    for (const auto& c : cases)
    {
        c.dropdown->getComboBox().setSelectedItemIndex (c.item, juce::sendNotificationSync);
        EXPECT_TRUE (c.holds()) << c.what;
    }

    // Changes made elsewhere (a host, a preset, another drawer) show in the drop-downs.
    state.getParameter ("buff_defense")->setValueNotifyingHost (0.0f);
    // The table ended with defence at 1, paused at 1 and the slider property false, so these three
    // writes are real changes and the expected items are 1, 0 and 0.
    state.getParameter ("bgAnimationPaused")->setValueNotifyingHost (0.0f);
    state.state.setProperty ("force_volume_slider", true, nullptr);
    // Read without pumping: the property's drop-down must already have followed when setProperty
    // returns, whereas the parameter drop-downs are given time.
    EXPECT_EQ (panel.forceVolumeDropdown->getSelectedItemIndex(), 0);
    pumpUntil ([&] { return panel.bufferDefenseDropdown->getSelectedItemIndex() == 1; }, 1000);
    // pumpUntil gives up after its time limit, so the condition is checked again here.
    EXPECT_EQ (panel.bufferDefenseDropdown->getSelectedItemIndex(), 1);
    EXPECT_EQ (panel.animationDropdown->getSelectedItemIndex(), 0);
    EXPECT_LT (valueOf (state, "buff_defense"), 0.5f) << "following the host must not write back";
}

TEST_F (SettingsDrawers, MigrationsRowFollowsTheRegistryAndOpensTheDialog)
{
    ZAROLimiterAudioProcessor processor;
    // Starts at zero, which is why the row is hidden when the panel is built although a migration
    // is registered.
    auto pending = std::make_shared<int> (0);
    processor.migrationRegistry.add (pendingMigration (pending));

    // Stands in for the editor, since the dialog is expected in the top-level component and not in
    // the panel. It is declared first, so the panel is destroyed before its parent.
    juce::Component topLevel;
    topLevel.setSize (960, 780);
    SettingsGeneralPanel panel (processor.getValueTreeState());
    topLevel.addAndMakeVisible (panel);
    panel.setBounds (540, 40, 420, 740);
    EXPECT_FALSE (panel.migrationsCard.isVisible());

    *pending = 3;
    // Changing the number alone tells nobody; the row is refreshed by this notification, and
    // within the call, as the checks after it do not pump.
    processor.migrationRegistry.notifyListeners();
    EXPECT_TRUE (panel.migrationsCard.isVisible());
    EXPECT_TRUE (panel.migrationsCard.descriptionLabel.getText().startsWith ("3 item(s) need migrating"));
    EXPECT_EQ (panel.migrationsButton.getButtonText(), "MIGRATIONS");
    ui::snapshotToPng (panel, "drawer_general_settings_with_migrations");

    panel.migrationsButton.triggerClick();
    pumpUntil ([&] { return panel.migrationDialog != nullptr; }, 1000);
    ASSERT_NE (panel.migrationDialog, nullptr);
    EXPECT_EQ (panel.migrationDialog->getParentComponent(), &topLevel);
    // The close click is posted too, so the dialog pointer is awaited again before it is checked.
    panel.migrationDialog->getCloseButton().triggerClick();
    pumpUntil ([&] { return panel.migrationDialog == nullptr; }, 1000);
    EXPECT_EQ (panel.migrationDialog, nullptr);

    *pending = 0;
    processor.migrationRegistry.notifyListeners();
    EXPECT_FALSE (panel.migrationsCard.isVisible());
}

// Follows one parameter through a whole cycle of drawers: opening the data drawer writes the mark
// once, going back to the general drawer clears it with a second write, and neither the repeated
// opening nor the end of a slide may add another.
TEST_F (SettingsDrawers, EditorDrawersKeepTheirPanelsAndMarkTheDataDrawer)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto& main = *editor->getMainEditor();
    // Created after the editor is open, so the counts of 1 and 2 below cover just the drawer
    // calls.
    HostWrites nav4 (state.getParameter ("nav4_button"));

    main.openSettingsGeneralDrawer();
    auto* general = dynamic_cast<SettingsGeneralPanel*> (main.getSettingsGeneralSlot().panel);
    ASSERT_NE (general, nullptr);
    // Item 1 is not the item SetUp implies, so finding it again later shows that the panel was
    // kept and not rebuilt.
    general->graphLayoutDropdown->getComboBox().setSelectedItemIndex (1, juce::sendNotificationSync);

    // The data drawer marks itself in "nav4_button" and slides the general drawer out.
    processor.cpuLoad.cpuLoadPercent = 42.0;
    // The load is set before this call because the metric is expected without a pump: 42.0 has to
    // read "42.0 %" straight away.
    main.openOptimizationDataDrawer();
    auto* data = dynamic_cast<OptimizationDataPanel*> (main.getOptimizationDataSlot().panel);
    ASSERT_NE (data, nullptr);
    EXPECT_FALSE (main.getSettingsGeneralSlot().host->isOpen);
    EXPECT_GT (valueOf (state, "nav4_button"), 0.5f);
    EXPECT_EQ (nav4.count, 1);
    EXPECT_EQ (data->optimizationPanel->getMetrics().front().value, "42.0 %") << "metrics are read at opening";

    main.openOptimizationDataDrawer(); // already open: no second write
    // Runs the slide-in to its end, so a write made on its completion would also show in the
    // count.
    pumpUntil ([&] { return main.getOptimizationDataSlot().host->progress >= 1.0f; }, 2000);
    EXPECT_EQ (nav4.count, 1);

    // The general drawer comes back with the same panel and its selection; the mark goes.
    main.openSettingsGeneralDrawer();
    EXPECT_LT (valueOf (state, "nav4_button"), 0.5f);
    EXPECT_EQ (main.getSettingsGeneralSlot().panel, general);
    EXPECT_EQ (general->graphLayoutDropdown->getSelectedItemIndex(), 1);
    // isOpen turns false when the slide starts, while the host becomes invisible at its end;
    // waiting for the latter lets a late write reach the counter.
    pumpUntil ([&] { return ! main.getOptimizationDataSlot().host->isVisible(); }, 2000);
    EXPECT_EQ (nav4.count, 2) << "the slide-out's end does not write again";

    // Close buttons slide their drawers out.
    general->closeButton.triggerClick();
    // Enough for the posted click to be handled; isOpen is expected to change then, without
    // waiting for the slide.
    pumpMessages (20);
    EXPECT_FALSE (main.getSettingsGeneralSlot().host->isOpen);
    main.openOptimizationDataDrawer();
    // The panel pointer from the first opening is still used here, which relies on the slot
    // keeping its panel while closed.
    data->closeButton.triggerClick();
    pumpMessages (20);
    EXPECT_FALSE (main.getOptimizationDataSlot().host->isOpen);
    EXPECT_LT (valueOf (state, "nav4_button"), 0.5f);
}

TEST_F (SettingsDrawers, OpenersCalledFromAnotherThreadRunOnTheMessageThread)
{
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto& main = *editor->getMainEditor();

    // The test itself runs on the message thread, and joining does not pump, so the posted opening
    // cannot have run when the host is checked for null.
    std::thread ([&] { main.openSettingsGeneralDrawer(); }).join();
    EXPECT_EQ (main.getSettingsGeneralSlot().host, nullptr);
    pumpUntil ([&] { return main.getSettingsGeneralSlot().host != nullptr; }, 1000);
    ASSERT_NE (main.getSettingsGeneralSlot().host, nullptr);
    EXPECT_TRUE (main.getSettingsGeneralSlot().host->isOpen);

    // A posted opening whose editor has gone does nothing.
    std::thread ([&] { main.openOptimizationDataDrawer(); }).join();
    // Done before any pump, so the opening is still queued when the main editor goes. The
    // reference to it must not be used from here on.
    editor->switchToBlackout();
    pumpMessages (100);
    EXPECT_EQ (editor->getMainEditor(), nullptr);
}
