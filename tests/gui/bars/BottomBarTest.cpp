/*
 * Checks the bottom bar's layout, its notices, its migration pill and its view switch, and the
 * registry the pill reads. Processor fields and registry entries are set directly, then a timer
 * callback, a notification or the message loop carries the change to the bar. Several actions are
 * posted rather than run at once, so those tests pump messages until the result appears. Migration
 * items are described by callbacks over local variables, which lets a test change what the
 * registry detects while the bar is alive.
 */
#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

namespace bottom_bar_test
{
using namespace mendora::test;

// An empty preconditionMet adds no precondition, so such an item is never held back by one. The
// run callback is left unset; tests that expect the item to run assign it afterwards.
Migration::Definition definition (const char* id, Migration::Kind kind, std::function<int()> detect,
                                  std::function<bool()> preconditionMet = nullptr)
{
    Migration::Definition d;
    d.id = id;
    d.kind = kind;
    d.detect = std::move (detect);
    if (preconditionMet)
        d.preconditions.push_back ({ std::move (preconditionMet), "migration_needs_sign_in", nullptr, nullptr });
    return d;
}

/** The bar of the editor when the editor builds one, else one added to the main editor. */
BottomBarPanel& barIn (ZAROLimiterAudioProcessorEditorV2& main, ZAROLimiterAudioProcessor& processor,
                       std::unique_ptr<BottomBarPanel>& own)
{
    // A null bottom bar fails the cast too and falls through to the bar made here.
    if (auto* bar = dynamic_cast<BottomBarPanel*> (main.getBottomBar()))
        return *bar;
    // The caller's pointer owns this bar, since adding a child does not pass ownership in JUCE. A
    // second call replaces the earlier bar, so references to that one end here.
    own = std::make_unique<BottomBarPanel> (processor.apvts, processor);
    main.addAndMakeVisible (*own);
    own->setBounds (0, main.getHeight() - 40, main.getWidth(), 40);
    return *own;
}

TEST (BottomBar, LeftGroupKeepsItsSizesAndShiftsLeftWhenTheBarIsNarrow)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    BottomBarPanel bar (processor.apvts, processor);

    struct Case
    {
        int width, height;
        juce::Rectangle<int> menu, language, blackout;
    };
    // At full width the gaps are 8: the menu ends at 85, the language button runs from 93 to 155
    // and blackout starts at 163. At height 56 the 30 px items sit at (56 - 30) / 2 = 13 and the
    // 36 px one at 10. At width 100 the sizes stay and the items overlap: language starts at 63,
    // before the menu's end.
    const Case cases[] = {
        { 1000, 40, { 5, 5, 80, 30 }, { 93, 5, 62, 30 }, { 163, 5, 30, 30 } },
        { 1000, 56, { 5, 13, 80, 30 }, { 93, 13, 62, 30 }, { 163, 10, 36, 36 } },
        { 100, 40, { 5, 5, 80, 30 }, { 63, 5, 62, 30 }, { 80, 5, 30, 30 } },
    };
    for (const auto& test : cases)
    {
        bar.setSize (test.width, test.height);
        EXPECT_EQ (bar.getMenuComponent()->getBounds(), test.menu) << test.width << "x" << test.height;
        EXPECT_EQ (bar.getLanguageButton()->getBounds(), test.language) << test.width << "x" << test.height;
        EXPECT_EQ (bar.getBlackoutButton()->getBounds(), test.blackout) << test.width << "x" << test.height;
    }
}

TEST (BottomBar, NoticesFollowTheProcessorAndShareTheStrip)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    BottomBarPanel bar (processor.apvts, processor);
    bar.setSize (1000, 40);
    auto& peak = bar.getPeakDetectionNotice();
    auto& player = bar.getAudioPlayerNotice();
    EXPECT_FALSE (peak.isVisible());

    // The bar polls this field in its timer callback, so setting it shows nothing until the call
    // below.
    processor.peakDetectionForceReason = 4;
    bar.timerCallback();
    EXPECT_TRUE (peak.isVisible());
    EXPECT_EQ (peak.getText(), "WINDOW PEAK DETECTION FORCED: LIMITER SETTLING TRANSITION");
    // The text width is rounded up, plus 34 px around it. The content is 990 wide from x 5, so a
    // 400 px notice would start at (990 - 400) / 2 + 5 = 300.
    const int width = (int) std::ceil (peak.getFont().getStringWidthFloat (peak.getText())) + 34;
    EXPECT_EQ (peak.getBounds(), juce::Rectangle<int> ((990 - width) / 2 + 5, 5, width, 30)) << "centred in the content";

    bar.updateInternalAudioPlayerNotice (true);
    EXPECT_EQ (player.getText(), LocaleManager::getInstance().getString ("bottombar_internal_audio_player_enabled"));
    EXPECT_TRUE (player.isVisible());
    EXPECT_LT (player.getRight(), peak.getX()) << "the audio-player notice is the left one";
    EXPECT_EQ (peak.getX() - player.getRight(), 8);

    bar.setSize (560, 40);
    EXPECT_EQ (peak.getX() - player.getRight(), 8) << "squeezed in proportion, still 8 apart";
    EXPECT_GE (player.getX(), bar.getBlackoutButton()->getRight() + 8 + 4);

    processor.peakDetectionForceReason = 0;
    bar.timerCallback();
    EXPECT_FALSE (peak.isVisible());
    // A hidden notice gives up its bounds, not just its visibility.
    EXPECT_EQ (peak.getBounds(), juce::Rectangle<int>());
    bar.updateInternalAudioPlayerNotice (false);
    EXPECT_FALSE (player.isVisible());
    ui::snapshotToPng (bar, "bottom_bar_notices_off");
}

TEST (BottomBar, MigrationPillFollowsTheRegistry)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    auto& registry = processor.migrationRegistry;

    // Captured by reference below, so changing these later changes what the next detection finds.
    bool signedIn = false;
    int manualItems = 2, automaticItems = 1;
    // Its count of 5 must stay out of the pill's tooltips, which speak of the 2 manual items.
    registry.definitions.push_back (definition ("silent", Migration::Kind::Silent, [] { return 5; }));
    registry.definitions.push_back (definition ("manual", Migration::Kind::Manual, [&] { return manualItems; }, [&] { return signedIn; }));
    auto automatic = definition ("automatic", Migration::Kind::Automatic, [&] { return automaticItems; });
    automatic.run = [&] (Migration::Progress&)
    {
        // Clearing the count makes the next detection find nothing, so the item is not run again.
        automaticItems = 0;
        Migration::Result result;
        result.migrated = 1;
        return result;
    };
    registry.definitions.push_back (automatic);

    // The definitions must be registered before the bar exists, because the checks below expect it
    // to have run the automatic item already.
    BottomBarPanel bar (processor.apvts, processor);
    bar.setSize (1000, 40);
    auto* pill = bar.getMigratePill();
    auto& locales = LocaleManager::getInstance();

    // The bar runs the automatic item; the manual one waits for its precondition.
    int automaticRuns = 0, done = 0;
    for (const auto& record : registry.sessionRecords)
    {
        automaticRuns += record.id == "automatic" ? 1 : 0;
        // Counted from the records instead of fixed at 1, since the done tooltip covers any
        // automatic item that moved something.
        if (auto* d = registry.find (record.id); d != nullptr && d->kind == Migration::Kind::Automatic && record.migrated > 0)
            ++done;
    }
    EXPECT_EQ (automaticRuns, 1);
    EXPECT_TRUE (pill->isVisible());
    EXPECT_EQ (pill->getButtonText(), locales.getString ("migration_pill_label"));
    EXPECT_FALSE (pill->isBadgeEmphasis()) << "blocked";
    EXPECT_EQ (pill->getTooltip(), locales.getString ("migration_pill_tooltip_blocked").replace ("{count}", "2"));
    // x is 847, and y is (40 - 26) / 2 = 7.
    EXPECT_EQ (pill->getBounds(), juce::Rectangle<int> (5 + 990 - 70 - 78, 7, 78, 26));

    signedIn = true;
    // Changing the flag tells nobody: detection has to run again, and then the listeners have to
    // hear of it.
    registry.refreshDetection();
    registry.notify();
    EXPECT_TRUE (pill->isBadgeEmphasis()) << "ready";
    EXPECT_EQ (pill->getTooltip(), locales.getString ("migration_pill_tooltip_ready").replace ("{count}", "2"));

    manualItems = 0;
    registry.refreshDetection();
    registry.notify();
    EXPECT_EQ (pill->getButtonText(), locales.getString ("migration_pill_label_done"));
    EXPECT_TRUE (pill->isBadgeEmphasis());
    EXPECT_EQ (pill->getTooltip(), locales.getString ("migration_pill_tooltip_done").replace ("{count}", juce::String (done)));

    // Opening the dialog marks the records seen: nothing is left to show.
    ui::TestWindow window (bar, 1000, 40);
    window.click (*pill);
    ASSERT_NE (bar.getMigrationDialog(), nullptr);
    const auto& lines = bar.getMigrationDialog()->sessionLabels;
    EXPECT_TRUE (std::any_of (lines.begin(), lines.end(), [] (const auto& line) { return line->getText().contains ("1 migrated"); }));
    EXPECT_FALSE (bar.isMigratePillShown());
    EXPECT_FALSE (pill->isVisible());
    EXPECT_EQ (pill->getBounds(), juce::Rectangle<int>());

    // triggerClick posts the click, so the dialog still exists when this returns and the loop has
    // to be pumped.
    bar.getMigrationDialog()->closeButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return bar.getMigrationDialog() == nullptr; }, 1000)) << "the close callback deletes the dialog";

    // The close is posted; a dialog opened before it runs is not the one it closes.
    bar.showMigrationDialog();
    bar.getMigrationDialog()->closeButton.triggerClick();
    bar.showMigrationDialog();
    auto* newer = bar.getMigrationDialog();
    // Gives the earlier close its chance to run against the newer dialog.
    pumpMessages (50);
    EXPECT_EQ (bar.getMigrationDialog(), newer);
    // The equality above also holds for two null pointers, so this check must come before the
    // dereference.
    ASSERT_NE (newer, nullptr);
    EXPECT_TRUE (newer->isVisible());
}

TEST (BottomBar, BlackoutSwitchRunsAfterItsOwnClickAndTheEditorSurvivesIt)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    // Locals are destroyed in reverse order, so the editor goes before the processor it works on.
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    std::unique_ptr<BottomBarPanel> own;

    // Called as the button calls it: the editor is still whole when the handler returns.
    auto* bar = &barIn (*editor->getMainEditor(), processor, own);
    // Turns null when the bar is deleted, which a raw pointer cannot show.
    juce::Component::SafePointer<BottomBarPanel> watch (bar);
    // Deleting the main editor inside this call would destroy the button whose handler is still
    // running, so the view must be unchanged right after it.
    bar->getBlackoutButton()->onClick();
    EXPECT_EQ (editor->getActiveView(), MasterEditor::ActiveView::Main);
    EXPECT_NE (watch.getComponent(), nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return editor->getActiveView() == MasterEditor::ActiveView::Blackout; }, 1000));
    EXPECT_EQ (editor->getMainEditor(), nullptr);

    // A real click through the window, twice over: out and back and out again.
    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());
    editor->switchToMain();
    ASSERT_NE (editor->getMainEditor(), nullptr);
    // Fetched anew, because the first main editor was destroyed by the switch.
    bar = &barIn (*editor->getMainEditor(), processor, own);
    watch = bar;
    window.click (*bar->getBlackoutButton());
    EXPECT_TRUE (pumpUntil ([&] { return editor->getActiveView() == MasterEditor::ActiveView::Blackout; }, 1000));
    // A bar held by the test outlives the main editor, so deletion is checked just for a bar the
    // editor built.
    if (own == nullptr)
    {
        EXPECT_EQ (watch.getComponent(), nullptr) << "the editor's own bar goes with the main editor";
    }
}

TEST (MigrationRegistry, PendingItemsRecordsAndListeners)
{
    Migration::Registry registry;
    bool met = false;
    int silentLeft = 3;
    auto silent = definition ("silent", Migration::Kind::Silent, [&] { return silentLeft; });
    silent.run = [&] (Migration::Progress& progress)
    {
        Migration::Result result;
        // Reported before silentLeft is cleared; the other way round the record would say 0.
        result.migrated = silentLeft;
        progress.done = silentLeft;
        silentLeft = 0;
        return result;
    };
    registry.definitions.push_back (silent);
    // This one needs no run callback: its precondition is unmet, so it must stay pending with its
    // count of 4.
    registry.definitions.push_back (definition ("blocked", Migration::Kind::Automatic, [] { return 4; }, [&] { return met; }));
    registry.definitions.push_back (definition ("nothing", Migration::Kind::Manual, [] { return 0; }));

    int calls = 0, removedCalls = 0;
    registry.addListener ([&] { ++calls; });
    const int removed = registry.addListener ([&] { ++removedCalls; });
    // Removed before anything is notified, so its counter must stay at 0.
    registry.removeListener (removed);

    Migration::refreshAndRunAutomatic (registry);
    ASSERT_EQ (registry.sessionRecords.size(), 1u) << "only the silent item could run";
    EXPECT_EQ (registry.sessionRecords[0].migrated, 3);
    ASSERT_EQ (registry.pending.size(), 1u);
    EXPECT_EQ (registry.pending[0].definition->id, "blocked");
    EXPECT_EQ (registry.pending[0].count, 4);
    EXPECT_EQ (registry.pending[0].unmetPreconditions.size(), 1u);
    // A lower bound, as the number of notifications per pass is not part of the contract.
    EXPECT_GE (calls, 1);
    EXPECT_EQ (removedCalls, 0);
    // Lookup covers all definitions, including one with nothing to do that is not pending.
    EXPECT_NE (registry.find ("nothing"), nullptr);
    EXPECT_EQ (registry.find ("unknown"), nullptr);
}
} // namespace bottom_bar_test
