/*
 * Drives the migration dialog against registries that each test fills itself, either with small
 * made-up definitions or with the real background migration working on local variables. The usual
 * path is to add definitions, call refreshDetection so that the pending list is filled, and show
 * the dialog over a parent component. Running a card is posted to the message loop, so the tests
 * can look at the state in between and then pump until the card has left and its result stands in
 * the completed list. Dialog sizes and positions are compared as exact numbers, and the last test
 * repeats the wrapping checks in seven languages at two widths.
 */
#include "gui/support/UiTestHarness.h"
#include "services/migration/MigrationDialog.h"
#include "support/TestSupport.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

namespace migration_dialog_test
{
using namespace mendora::test;

/** A store whose lock can be refused. */
struct LockRefusingStore : Migration::Store
{
    bool lockAvailable = true;
    // Reports nothing as done, just as the recording calls below keep nothing, so the lock is the
    // only way this store influences a run.
    bool isRecordedDone (const std::string&) const override { return false; }
    void recordCompletion (const std::string&, const Migration::Result&) override {}
    void appendLog (const std::string&) override {}
    bool tryAcquireSharedLock() override { return lockAvailable; }
    void releaseSharedLock() override {}
};

// Builds a migration whose whole state is the shared counter. Detection returns the count, and a
// run reports it as migrated and then sets it to 0: with 2 items the result says 2 migrated and
// the next detection finds 0. A test that keeps its own pointer can tell from the counter whether
// the run took place.
Migration::Definition dialogMigration (const char* id, Migration::Kind kind, std::shared_ptr<int> items)
{
    Migration::Definition d;
    d.id = id;
    d.kind = kind;
    d.scope = Migration::Scope::Instance;
    d.titleKey = "migration_default_background_title";
    d.descriptionKey = "migration_ready"; // one short line
    d.detect = [items] { return *items; };
    d.run = [items] (Migration::Progress&)
    {
        Migration::Result result;
        // Must be read before the counter is cleared below, or the result would report 0 migrated.
        result.migrated = *items;
        result.messages.push_back ("first message");
        result.messages.push_back ("second message");
        *items = 0;
        return result;
    };
    return d;
}

/** The registered background migration over a background index and revision of its own. */
struct BackgroundMigrationFixture
{
    // The callbacks capture this, so a fixture must stay where it was built: a copy or a moved
    // object would still read and write the first one's members.
    BackgroundMigrationFixture()
    {
        Migration::Context context;
        context.isDesktop = true;
        // The property name is ignored, so whatever property the migration asks for is backed by
        // the single revision string. The choice index works the same way with style.
        context.getStateProperty = [this] (const juce::String&) { return juce::var (revision); };
        context.setStateProperty = [this] (const juce::String&, const juce::var& v) { revision = v.toString(); };
        context.getChoiceIndex = [this] (const juce::String&) { return style; };
        context.setChoiceIndex = [this] (const juce::String&, int index) { style = index; };
        Migration::registerAllMigrations (registry, context);
        // Detection runs after registration because it is what fills the pending list. With style
        // 0 and an empty revision it finds exactly one migration.
        registry.refreshDetection();
    }

    Migration::Registry registry;
    juce::String revision;
    int style = 0;
};

/** Buttons click through a posted message: click and let it arrive. */
void clickMigrationButton (juce::Button& button)
{
    button.triggerClick();
    pumpMessages (20);
}

// Each test that uses this fixture compares English wording, so the language is set again before
// every one of them, whatever ran earlier.
struct EnglishDialogs : ::testing::Test
{
    void SetUp() override { LocaleManager::getInstance().loadLocale ("en"); }
};

TEST_F (EnglishDialogs, EmptyDialogAndSilentItemsShowNothingToMigrate)
{
    Migration::Registry registry;
    registry.definitions.push_back (dialogMigration ("silent", Migration::Kind::Silent, std::make_shared<int> (2)));
    registry.refreshDetection();
    // The silent migration really is pending, so the empty card list below shows that the dialog
    // leaves it out, not that nothing was detected.
    ASSERT_EQ (registry.pending.size(), 1u);

    juce::Component parent;
    parent.setSize (1000, 800);
    auto dialog = MigrationDialog::show (parent, registry);

    EXPECT_EQ (dialog->getParentComponent(), &parent);
    EXPECT_TRUE (dialog->cards.empty());
    EXPECT_EQ (dialog->emptyLabel.getText(), "Nothing to migrate.");
    EXPECT_FALSE (dialog->completedHeader.isVisible());
    EXPECT_FALSE (dialog->logToggleButton.isEnabled());
    EXPECT_EQ (dialog->logToggleButton.getButtonText(), "Show log");
    EXPECT_EQ (dialog->closeButton.getButtonText(), "Close");
    // Centred in the parent: (1000 - 520) / 2 = 240 and (800 - 130) / 2 = 335. The height is 58 at
    // the top, 20 for the single line and 52 for the button strip.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (240, 335, 520, 130));
    // Right-aligned with a 20 px margin, 520 - 20 - 110 = 390, at the top of the button strip, 130
    // - 52 = 78.
    EXPECT_EQ (dialog->closeButton.getBounds(), juce::Rectangle<int> (390, 78, 110, 32));

    // Closing takes it off the parent and posts the callback.
    bool closed = false;
    dialog->onClosed = [&closed] { closed = true; };
    dialog->closeButton.triggerClick();
    pumpUntil ([&] { return closed; }, 1000);
    EXPECT_TRUE (closed);
    // The test still owns the dialog after closing, which is why it can be asked for its parent
    // here.
    EXPECT_EQ (dialog->getParentComponent(), nullptr);
}

TEST_F (EnglishDialogs, ReadyCardRunsAndMovesToTheCompletedList)
{
    BackgroundMigrationFixture fixture;
    ASSERT_EQ (fixture.registry.pending.size(), 1u);

    // The card's size with a one-line description first.
    Migration::Registry shortRegistry;
    shortRegistry.definitions.push_back (dialogMigration ("short", Migration::Kind::Manual, std::make_shared<int> (1)));
    shortRegistry.refreshDetection();
    juce::Component parent;
    parent.setSize (1000, 800);
    {
        // The inner scope destroys this dialog before the next one is shown over the same parent.
        auto shortDialog = MigrationDialog::show (parent, shortRegistry);
        ASSERT_EQ (shortDialog->cards.size(), 1u);
        EXPECT_EQ (shortDialog->getWidth(), 520);
        EXPECT_EQ (shortDialog->getHeight(), 204);
        EXPECT_EQ (shortDialog->cards[0]->separatorY, 144);
        EXPECT_EQ (shortDialog->cards[0]->status.getText(), "Ready to migrate.");
        EXPECT_TRUE (shortDialog->cards[0]->migrateButton.isVisible());
        EXPECT_FALSE (shortDialog->cards[0]->actionButton.isVisible());
    }

    auto dialog = MigrationDialog::show (parent, fixture.registry);
    ASSERT_EQ (dialog->cards.size(), 1u);
    // Valid only until the finished run empties the card list, so the checks after that go through
    // the dialog and the fixture.
    auto& card = *dialog->cards[0];
    EXPECT_EQ (card.title.getText(), "New default background");
    EXPECT_GT (card.descriptionHeight, 20) << "the long description wraps";
    ui::snapshotToPng (*dialog, "migration_dialog_ready_card");

    dialog->runMigration (card.id); // what the button calls
    // The run itself is only posted, so before the loop is pumped the card can be seen in its busy
    // state, with the button disabled against a second start.
    EXPECT_FALSE (card.migrateButton.isEnabled());
    EXPECT_EQ (card.status.getText(), juce::String::fromUTF8 ("Migrating\xe2\x80\xa6"));

    pumpUntil ([&] { return dialog->cards.empty(); }, 1000);
    ASSERT_TRUE (dialog->cards.empty());
    // Shows that the migration wrote through setChoiceIndex: the fixture began at 0, and the log
    // line checked below reports the same change.
    EXPECT_EQ (fixture.style, 25);
    EXPECT_TRUE (dialog->completedHeader.isVisible());
    EXPECT_EQ (dialog->completedHeader.getText(), "Completed this session");
    // One record gives two labels here: the result line, then the description.
    ASSERT_EQ (dialog->sessionLabels.size(), 2u);
    EXPECT_EQ (dialog->sessionLabels[0]->getText(),
               juce::String::fromUTF8 ("New default background \xe2\x80\x94 1 migrated, 0 skipped, 0 failed"));
    EXPECT_TRUE (dialog->sessionLabels[1]->getText().startsWith ("This instance was still on the old default background"));
    EXPECT_TRUE (dialog->logToggleButton.isEnabled());
    const auto height = dialog->getHeight();
    ASSERT_EQ (dialog->sessionLabelHeights.size(), 2u);
    EXPECT_GT (dialog->sessionLabelHeights[1], 20) << "the description wraps";
    // Top, "Nothing to migrate.", the header, the result line, the wrapped description, gap, buttons.
    EXPECT_EQ (height, 58 + 20 + 20 + 20 + dialog->sessionLabelHeights[1] + 8 + 52);

    clickMigrationButton (dialog->logToggleButton);
    // Opening the log adds exactly 150 px, and closing it below must bring back the earlier
    // height.
    EXPECT_EQ (dialog->getHeight(), height + 150);
    EXPECT_TRUE (dialog->logView.isVisible());
    EXPECT_EQ (dialog->logView.getText().trimEnd(), "backgroundStyle 0 -> 25 (new product default)");
    EXPECT_EQ (dialog->logToggleButton.getButtonText(), "Hide log");
    ui::snapshotToPng (*dialog, "migration_dialog_completed_with_log");
    clickMigrationButton (dialog->logToggleButton);
    EXPECT_EQ (dialog->getHeight(), height);
    EXPECT_FALSE (dialog->logView.isVisible());
}

TEST_F (EnglishDialogs, BlockedCardsUnknownRecordsAndNarrowParents)
{
    Migration::Registry registry;
    auto blocked = dialogMigration ("blocked", Migration::Kind::Automatic, std::make_shared<int> (1));
    blocked.titleKey = nullptr;
    // The four values are the check, the key of the status text, the key of the action's label and
    // the action. The check fails, so the card is blocked; with no status key its status stays
    // empty, and a label without an action yields no button.
    blocked.preconditions.push_back ({ [] { return false; }, nullptr, "migration_action_migrate", nullptr });
    registry.definitions.push_back (blocked);
    int actions = 0;
    auto withAction = dialogMigration ("with action", Migration::Kind::Manual, std::make_shared<int> (1));
    withAction.preconditions.push_back ({ [] { return false; }, "migration_dialog_none", "migration_dialog_close", [&] { ++actions; } });
    registry.definitions.push_back (withAction);
    registry.refreshDetection();
    // A record holds the id, the migrated, skipped and failed counts, and its messages. These two
    // are added by hand, so no migration has to run to fill the completed list.
    registry.sessionRecords.push_back ({ "gone", 1, 2, 3, { "a" } });
    registry.sessionRecords.push_back ({ "blocked", 0, 0, 0, {} });

    juce::Component parent;
    parent.setSize (400, 900);
    auto dialog = MigrationDialog::show (parent, registry);
    ASSERT_EQ (dialog->cards.size(), 2u);

    const auto& first = *dialog->cards[0];
    EXPECT_TRUE (first.blocked);
    // A card without a title key shows empty brackets, while the completed list falls back to the
    // id for the same definition.
    EXPECT_EQ (first.title.getText(), "[]");
    EXPECT_EQ (first.status.getText(), "");
    EXPECT_FALSE (first.migrateButton.isVisible());
    EXPECT_FALSE (first.actionButton.isVisible()) << "an action label without an action shows no button";

    auto& second = *dialog->cards[1];
    EXPECT_EQ (second.status.getText(), "Nothing to migrate.");
    EXPECT_TRUE (second.actionButton.isVisible());
    EXPECT_EQ (second.actionButton.getButtonText(), "Close");
    clickMigrationButton (second.actionButton);
    EXPECT_EQ (actions, 1);

    // Records: the raw id without a definition or title, and no description line then.
    ASSERT_EQ (dialog->sessionLabels.size(), 3u);
    EXPECT_EQ (dialog->sessionLabels[0]->getText(), juce::String::fromUTF8 ("gone \xe2\x80\x94 1 migrated, 2 skipped, 3 failed"));
    EXPECT_TRUE (dialog->sessionLabels[1]->getText().startsWith (juce::String::fromUTF8 ("blocked \xe2\x80\x94 0 migrated")));
    EXPECT_EQ (dialog->sessionLabels[2]->getText(), "Ready to migrate.");

    EXPECT_EQ (dialog->getX(), 16);
    // The parent is too narrow for the usual 520 px, so the dialog shrinks to leave 16 px on each
    // side: 400 - 2 * 16 = 368.
    EXPECT_EQ (dialog->getWidth(), 368);
}

TEST_F (EnglishDialogs, RefusedRunSaysWhyAndCanBeTriedAgain)
{
    Migration::Registry registry;
    auto store = std::make_shared<LockRefusingStore>();
    store->lockAvailable = false;
    registry.store = store;
    auto items = std::make_shared<int> (2);
    auto shared = dialogMigration ("shared", Migration::Kind::Manual, items);
    // dialogMigration sets the Instance scope. The run has to be Shared for the store's lock to
    // stand in its way.
    shared.scope = Migration::Scope::Shared;
    registry.definitions.push_back (shared);
    registry.refreshDetection();

    juce::Component parent;
    parent.setSize (1000, 800);
    auto dialog = MigrationDialog::show (parent, registry);
    auto* card = dialog->cards[0].get();
    const juce::String refusal ("Another instance is changing shared data. Try again in a moment.");
    card->migrateButton.triggerClick();
    // The click and the run are both posted, so the test waits for the text itself rather than for
    // a fixed time.
    pumpUntil ([&] { return card->status.getText() == refusal; }, 1000);
    // The button must come back after a refusal, since the second attempt below clicks it on the
    // same card.
    EXPECT_TRUE (card->migrateButton.isEnabled());
    EXPECT_EQ (card->status.getText(), refusal);

    store->lockAvailable = true;
    card->migrateButton.triggerClick();
    pumpUntil ([&] { return dialog->cards.empty(); }, 1000);
    EXPECT_TRUE (dialog->cards.empty());
    // The counter is cleared only inside the run function, so 0 proves that the second attempt got
    // through the lock.
    EXPECT_EQ (*items, 0);
}

TEST_F (EnglishDialogs, DialogDestroyedBeforeItsPostedRunTouchesNothing)
{
    Migration::Registry registry;
    auto items = std::make_shared<int> (1);
    registry.definitions.push_back (dialogMigration ("late", Migration::Kind::Manual, items));
    registry.refreshDetection();

    juce::Component parent;
    parent.setSize (1000, 800);
    auto dialog = MigrationDialog::show (parent, registry);
    dialog->runMigration ("late");
    // Destroys the dialog while its run is still waiting in the queue; the pump that follows
    // delivers that message with the dialog gone.
    dialog.reset();
    pumpMessages (30);
    // The counter still at 1 shows that the migration never ran, and the empty listener list shows
    // that the dialog signed off from the registry.
    EXPECT_EQ (*items, 1);
    EXPECT_TRUE (registry.listeners.empty());
}

// The background migration's description, on its card and in the completed list, in every
// language and in a wide and a narrow editor: wrapped over as many lines as it needs at full
// size, each line inside the dialog, nothing cut at the bottom.
TEST (MigrationDialogTexts, DescriptionsWrapAtFullSizeInEveryLanguage)
{
    // Shared by the card and the completed list, since both must show the description under the
    // same rules: 20 px margins on both sides, full text size and enough height for each line.
    const auto expectWholeText = [] (const MigrationDialog& dialog, const juce::Label& label, const juce::String& what)
    {
        const auto bounds = label.getBounds();
        const auto font = label.getFont();
        // A label with a lower minimum scale could squeeze its text to fit, which would hide a
        // layout that is too small.
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 1.0f) << what;
        EXPECT_EQ (bounds.getX(), 20) << what;
        EXPECT_EQ (bounds.getWidth(), dialog.getWidth() - 40) << what;
        const auto lines = WrappedLabel::countLines (WrappedLabel::layOut (label.getText(), font, (float) bounds.getWidth()));
        // A description that fits on one line would say nothing about wrapping, so at least two
        // are required.
        EXPECT_GE (lines, 2) << what;
        EXPECT_LE ((float) lines * font.getHeight(), (float) bounds.getHeight()) << what << ": " << lines << " lines";
        // The bottom 52 px belong to the buttons.
        EXPECT_LE (bounds.getBottom(), dialog.getHeight() - 52) << what << ": above the buttons";
    };

    for (const auto* language : { "en", "ru", "jp", "pt", "de", "es", "fr" })
        for (const auto parentWidth : { 1000, 420 })
        {
            // Loaded before the dialog is built, so its texts and measured heights are in this
            // language from the start.
            LocaleManager::getInstance().loadLocale (language);
            const auto what = juce::String (language) + " in " + juce::String (parentWidth) + " px";
            // A fresh fixture for each pass, because the run below changes the style and would
            // leave the next pass without a pending migration.
            BackgroundMigrationFixture fixture;
            juce::Component parent;
            parent.setSize (parentWidth, 900);

            auto dialog = MigrationDialog::show (parent, fixture.registry);
            ASSERT_EQ (dialog->cards.size(), 1u);
            const auto& card = *dialog->cards[0];
            expectWholeText (*dialog, card.description, "card, " + what);
            EXPECT_LE (card.description.getBottom(), card.status.getY()) << what;

            dialog->runMigration (card.id);
            ASSERT_TRUE (pumpUntil ([&] { return dialog->cards.empty(); }, 1000));
            ASSERT_EQ (dialog->sessionLabels.size(), 2u);
            expectWholeText (*dialog, *dialog->sessionLabels[1], "completed list, " + what);
            EXPECT_LE (dialog->sessionLabels[0]->getBottom(), dialog->sessionLabels[1]->getY()) << what;
            if (parentWidth == 1000)
                ui::snapshotToPng (*dialog, juce::String ("migration_dialog_completed_") + language);
        }
    // This test does not use the English fixture, so it puts the language back itself for the
    // tests that follow.
    LocaleManager::getInstance().loadLocale ("en");
}
} // namespace migration_dialog_test
