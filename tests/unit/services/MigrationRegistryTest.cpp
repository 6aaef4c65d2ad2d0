/*
 * Checks how the registry detects, runs and reports migrations, with a store in memory instead of
 * files. Definitions built by countedMigration() share a counter with the test: detection reads
 * it, a run drains it to zero, and the next detection no longer lists the item. A run goes through
 * lock, work, log, record and unlock in that order, followed by a new detection and a notice to
 * the listeners. The tests read this sequence from the one list of calls the store keeps.
 */
#include "services/migration/MigrationRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace migration_registry_test
{
/** A store that remembers every call, with a lock that can be made unavailable. */
struct RecordingMigrationStore : Migration::Store
{
    // One list for all kinds of calls, so that their order relative to each other can be compared
    // as well.
    std::vector<std::string> calls;
    bool lockAvailable = true;

    bool isRecordedDone (const std::string& id) const override
    {
        return std::find (calls.begin(), calls.end(), "record " + id) != calls.end();
    }
    void recordCompletion (const std::string& id, const Migration::Result& r) override
    {
        // Counts are written as migrated/skipped/failed, so three moved items read "record shared
        // 3/0/0".
        calls.push_back ("record " + id + " " + std::to_string (r.migrated) + "/" + std::to_string (r.skipped) + "/"
                         + std::to_string (r.failed));
    }
    void appendLog (const std::string& line) override { calls.push_back ("log " + line); }
    bool tryAcquireSharedLock() override
    {
        // A refused attempt is noted too, which lets tests tell it from a lock never asked for.
        calls.push_back (lockAvailable ? "lock" : "lock refused");
        return lockAvailable;
    }
    void releaseSharedLock() override { calls.push_back ("unlock"); }
};

/** A definition with a counter of items that its run clears one by one. */
Migration::Definition countedMigration (const std::string& id, Migration::Kind kind, std::shared_ptr<int> items,
                                        std::vector<std::string>* runOrder = nullptr)
{
    Migration::Definition d;
    d.id = id;
    d.kind = kind;
    // Instance scope needs no shared lock; tests of the lock set the scope to Shared themselves.
    d.scope = Migration::Scope::Instance;
    // The counter is held by shared pointer, so copies of the definition and the test all see the
    // same number.
    d.detect = [items] { return *items; };
    // The pointer `runOrder` is captured as it is, so the vector must outlive the definition.
    d.run = [items, runOrder, id] (Migration::Progress& progress)
    {
        Migration::Result result;
        while (*items > 0)
        {
            --*items;
            ++result.migrated;
            ++progress.done;
            // Callers may pass no callback, and calling an empty std::function would throw.
            if (progress.onProgress)
                progress.onProgress (progress.done, progress.total);
        }
        // Added even when nothing was moved, so an idle run still logs "moved 0".
        result.messages.push_back ("moved " + std::to_string (result.migrated));
        if (runOrder != nullptr)
            runOrder->push_back (id);
        return result;
    };
    return d;
}

TEST (MigrationRegistry, DetectionListsPositiveCountsWithUnmetPreconditionsAndNotifiesOnlyOnChange)
{
    Migration::Registry registry;
    int notifications = 0;
    registry.addListener ([&] { ++notifications; });

    registry.refreshDetection();
    EXPECT_TRUE (registry.pending.empty());
    // The registry compares the new list with the old one before it tells anyone.
    EXPECT_EQ (notifications, 0) << "empty replacing empty is no change";

    auto counted = std::make_shared<int> (2);
    bool met = false;
    registry.definitions.push_back (countedMigration ("zero", Migration::Kind::Manual, std::make_shared<int> (0)));
    // Only counts above zero are pending, so neither 0 nor -3 is listed.
    registry.definitions.push_back (countedMigration ("negative", Migration::Kind::Manual, std::make_shared<int> (-3)));
    auto undetected = countedMigration ("undetected", Migration::Kind::Manual, std::make_shared<int> (5));
    // Without a detect function the item is not listed, although its counter stands at 5.
    undetected.detect = nullptr;
    registry.definitions.push_back (undetected);
    auto gated = countedMigration ("gated", Migration::Kind::Manual, counted);
    gated.preconditions.push_back ({ nullptr, "no_test", nullptr, nullptr });
    // Captures `met` by reference, so the test can satisfy the precondition later without touching
    // the definition.
    gated.preconditions.push_back ({ [&] { return met; }, "needs_sign_in", nullptr, nullptr });
    registry.definitions.push_back (gated);

    registry.refreshDetection();
    ASSERT_EQ (registry.pending.size(), 1u);
    const auto& item = registry.pending.front();
    // Pending items point into the definitions vector. Adding definitions may move its elements,
    // so detection has to run again afterwards.
    EXPECT_EQ (item.definition, &registry.definitions[3]);
    EXPECT_EQ (item.count, 2);
    ASSERT_EQ (item.unmetPreconditions.size(), 1u) << "a precondition without a test is met";
    EXPECT_STREQ (item.unmetPreconditions.front()->reasonKey, "needs_sign_in");
    EXPECT_EQ (notifications, 1);

    registry.refreshDetection();
    EXPECT_EQ (notifications, 1) << "same list: nobody told";

    met = true;
    registry.refreshDetection();
    // The count is still 2, but the unmet preconditions went from one to none, and that alone is a
    // change.
    EXPECT_EQ (notifications, 2) << "the number of unmet preconditions changed";
    // Read from the list anew, since the refresh replaced it and `item` may no longer be valid.
    EXPECT_TRUE (registry.pending.front().isReady());

    *counted = 1;
    registry.refreshDetection();
    EXPECT_EQ (notifications, 3) << "the count changed";
}

TEST (MigrationRegistry, AutomaticRunsSilentFirstThenAutomaticFromTheRecomputedList)
{
    Migration::Registry registry;
    std::vector<std::string> order;
    auto silentItems = std::make_shared<int> (1);
    auto automaticItems = std::make_shared<int> (1);
    auto manualItems = std::make_shared<int> (1);
    auto blockedItems = std::make_shared<int> (1);

    registry.definitions.push_back (countedMigration ("manual", Migration::Kind::Manual, manualItems, &order));
    // The automatic one only becomes pending once the silent one has run.
    auto automatic = countedMigration ("automatic", Migration::Kind::Automatic, automaticItems, &order);
    // Reports 0 until the silent item is gone, so a list computed only once at the start would
    // miss this migration.
    automatic.detect = [silentItems, automaticItems] { return *silentItems == 0 ? *automaticItems : 0; };
    registry.definitions.push_back (automatic);
    auto blocked = countedMigration ("blocked", Migration::Kind::Silent, blockedItems, &order);
    // Never met, so this item must stay pending although its kind would let it run by itself.
    blocked.preconditions.push_back ({ [] { return false; }, nullptr, nullptr, nullptr });
    registry.definitions.push_back (blocked);
    registry.definitions.push_back (countedMigration ("silent", Migration::Kind::Silent, silentItems, &order));

    Migration::refreshAndRunAutomatic (registry);

    // The automatic definition was registered before the silent one, so this order comes from the
    // kinds and not from registration.
    EXPECT_EQ (order, (std::vector<std::string> { "silent", "automatic" }));
    ASSERT_EQ (registry.pending.size(), 2u);
    // What is left keeps the order of registration.
    EXPECT_EQ (registry.pending[0].definition->id, "manual");
    EXPECT_EQ (registry.pending[1].definition->id, "blocked");
    // One record per completed run; the manual and the blocked migration leave none.
    ASSERT_EQ (registry.sessionRecords.size(), 2u);
    EXPECT_EQ (registry.sessionRecords[1].id, "automatic");
    EXPECT_EQ (registry.sessionRecords[1].migrated, 1);
    EXPECT_EQ (registry.sessionRecords[1].messages, (std::vector<std::string> { "moved 1" }));
}

TEST (MigrationRegistry, RunLogsRecordsAndReleasesTheLockAndNotifiesOnceOrTwice)
{
    Migration::Registry registry;
    auto store = std::make_shared<RecordingMigrationStore>();
    // The test keeps its own pointer to the store in order to read the calls afterwards.
    registry.store = store;
    auto items = std::make_shared<int> (3);
    auto shared = countedMigration ("shared", Migration::Kind::Manual, items);
    shared.scope = Migration::Scope::Shared;
    registry.definitions.push_back (shared);
    // Done before the listener is added, so this first change of the list is not counted below.
    registry.refreshDetection();

    int notifications = 0;
    std::vector<std::pair<int, int>> progress;
    registry.addListener ([&] { ++notifications; });

    const auto result = registry.runDefinition (registry.definitions.front(),
                                                [&] (int done, int total) { progress.emplace_back (done, total); });
    EXPECT_EQ (result.migrated, 3);
    // The total is the count before the run and stays 3 while the items disappear one by one.
    EXPECT_EQ (progress, (std::vector<std::pair<int, int>> { { 1, 3 }, { 2, 3 }, { 3, 3 } }));
    // Log and record are both written before the unlock, so another holder cannot get in between.
    EXPECT_EQ (store->calls, (std::vector<std::string> { "lock", "log shared: moved 3", "record shared 3/0/0", "unlock" }));
    EXPECT_EQ (notifications, 2) << "the pending list changed, then the unconditional notice";
    EXPECT_FALSE (registry.busy);

    // Runs even when nothing is pending, with a total of 0; the list does not change.
    store->calls.clear();
    registry.definitions.front().scope = Migration::Scope::Instance;
    registry.runDefinition (registry.definitions.front(), {});
    // Two from the first run plus one: the pending list was empty before and after, which leaves
    // only the unconditional notice.
    EXPECT_EQ (notifications, 3);
    EXPECT_EQ (store->calls, (std::vector<std::string> { "log shared: moved 0", "record shared 0/0/0" })) << "no lock for instance data";
    EXPECT_EQ (registry.sessionRecords.size(), 2u);
}

TEST (MigrationRegistry, RefusedRunsLeaveNoTrace)
{
    Migration::Registry registry;
    auto store = std::make_shared<RecordingMigrationStore>();
    registry.store = store;
    auto definition = countedMigration ("shared", Migration::Kind::Manual, std::make_shared<int> (1));
    definition.scope = Migration::Scope::Shared;
    registry.definitions.push_back (definition);
    int notifications = 0;
    registry.addListener ([&] { ++notifications; });

    store->lockAvailable = false;
    auto refused = registry.runDefinition (registry.definitions.front(), {});
    // The refusal comes back as a message in the result; the migration itself is not started.
    EXPECT_EQ (refused.messages, (std::vector<std::string> { "shared: shared migration lock held by another instance; try again" }));

    // A run that starts another run from inside its own changes.
    store->lockAvailable = true;
    Migration::Result nested;
    // Replaces the work with a run that calls the registry again while it is still busy.
    registry.definitions.front().run = [&] (Migration::Progress&)
    {
        nested = registry.runDefinition (registry.definitions.front(), {});
        return Migration::Result {};
    };
    registry.runDefinition (registry.definitions.front(), {});
    // The refusal names the running migration and not the lock, so the busy state is checked
    // first.
    EXPECT_EQ (nested.messages, (std::vector<std::string> { "shared: another migration is running" }));
    EXPECT_EQ (nested.migrated + nested.skipped + nested.failed, 0);

    EXPECT_EQ (registry.sessionRecords.size(), 1u) << "only the outer run is recorded";
    // A single "lock" after the refused one shows that the inner run never reached the store.
    // There is no log line because the outer run returned no messages.
    EXPECT_EQ (store->calls, (std::vector<std::string> { "lock refused", "lock", "record shared 0/0/0", "unlock" }));
}

TEST (MigrationRegistry, RunThatThrowsIsRecordedAsFailedAndFreesTheRegistry)
{
    Migration::Registry registry;
    auto store = std::make_shared<RecordingMigrationStore>();
    registry.store = store;
    auto definition = countedMigration ("throws", Migration::Kind::Manual, std::make_shared<int> (2));
    definition.scope = Migration::Scope::Shared;
    // Throws before touching the counter, so both items are still there.
    definition.run = [] (Migration::Progress&) -> Migration::Result { throw std::runtime_error ("disk gone"); };
    registry.definitions.push_back (definition);

    const auto result = registry.runDefinition (registry.definitions.front(), {});
    // The count detected for the migration, 2, is reported as failed, since the exception left no
    // result to go by.
    EXPECT_EQ (result.failed, 2);
    EXPECT_EQ (result.messages, (std::vector<std::string> { "run failed: disk gone" }));
    EXPECT_FALSE (registry.busy);
    // The lock is released on this path too; otherwise other instances would be shut out until it
    // went stale.
    EXPECT_EQ (store->calls.back(), "unlock");
    // Index 2 because the lock and the log line with the error come first.
    EXPECT_EQ (store->calls[2], "record throws 0/0/2");

    // Without a store the run still records its session and notifies.
    registry.store.reset();
    int notifications = 0;
    registry.addListener ([&] { ++notifications; });
    registry.runDefinition (registry.definitions.front(), {});
    EXPECT_EQ (registry.sessionRecords.size(), 2u);
    // At least one: the closing notice comes in any case, while a changed list may add another.
    EXPECT_GE (notifications, 1);
}

TEST (MigrationRegistry, ListenerIdsAreNeverReusedAndNotificationCallsASnapshot)
{
    Migration::Registry registry;
    std::vector<int> calls;
    const auto first = registry.addListener ([&] { calls.push_back (1); });
    // Declared ahead of the listener, which reads the id by reference when it runs, after
    // addListener() has returned it.
    int second = -1, added = -1;
    second = registry.addListener ([&]
    {
        calls.push_back (2);
        // The listener removes itself while being called, which the registry has to survive.
        registry.removeListener (second);
        registry.removeListener (first);
        added = registry.addListener ([&] { calls.push_back (3); });
    });

    EXPECT_EQ (first, 1);
    EXPECT_EQ (second, 2);
    registry.notify();
    EXPECT_EQ (calls, (std::vector<int> { 1, 2 })) << "the listener added while notifying waits for the next notice";
    EXPECT_EQ (added, 3);

    // An id that was never given out is ignored.
    registry.removeListener (-1);
    registry.removeListener (added);
    // Continues with 4 although no listener is left, so an old id cannot remove a newer listener
    // by mistake.
    EXPECT_EQ (registry.addListener ([] {}), 4);
    EXPECT_EQ (registry.listeners.size(), 1u);

    registry.definitions.push_back (countedMigration ("twice", Migration::Kind::Manual, std::make_shared<int> (1)));
    registry.definitions.push_back (countedMigration ("twice", Migration::Kind::Silent, std::make_shared<int> (1)));
    ASSERT_NE (registry.find ("twice"), nullptr);
    // With two definitions of the same id, the one registered first is found.
    EXPECT_EQ (registry.find ("twice"), &registry.definitions[0]);
    // The whole id has to match; a beginning is not enough.
    EXPECT_EQ (registry.find ("twic"), nullptr);
}
} // namespace migration_registry_test
