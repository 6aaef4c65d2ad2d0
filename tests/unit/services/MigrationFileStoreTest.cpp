/*
 * Checks the on-disk side of migrations: timestamps, the JSON file of completions, the text log,
 * and the lock file that keeps two holders apart. Stores are created on one shared state folder,
 * so the tests that inspect it clear it first and then read or damage its files directly to see
 * how the store reacts. The last test starts this same executable twice, and each child runs only
 * the disabled hammer test, competing for the lock and the completions file.
 */
#include "processor/PathConstants.h"
#include "services/migration/MigrationFileStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <fcntl.h>
#include <unistd.h>

namespace migration_file_store_test
{
juce::File migrationStateFile (const char* name) { return Migration::FileStore::stateDirectory().getChildFile (name); }

/** Starts a test with an empty state folder (tests of one program share their home). */
void clearMigrationState() { Migration::FileStore::stateDirectory().deleteRecursively(); }

Migration::Result migrationCounts (int migrated, int skipped, int failed)
{
    Migration::Result result;
    result.migrated = migrated;
    result.skipped = skipped;
    result.failed = failed;
    return result;
}

/** Sets TZ for as long as it lives. */
struct ScopedTimeZone
{
    // Changes the time zone of the whole process, so it must not overlap with other threads that
    // use local time.
    explicit ScopedTimeZone (const char* zone)
    {
        // The old value is copied before setenv() runs, which may invalidate the pointer getenv()
        // returned.
        if (const auto* old = std::getenv ("TZ"))
            previous = old;
        ::setenv ("TZ", zone, 1);
        ::tzset();
    }
    // Calls tzset() again after restoring, because the C library keeps the zone it last read.
    ~ScopedTimeZone()
    {
        if (previous.empty())
            ::unsetenv ("TZ");
        else
            ::setenv ("TZ", previous.c_str(), 1);
        ::tzset();
    }
    // Empty stands for no earlier value; the destructor then removes the variable.
    std::string previous;
};

// These two variables carry the parent's home and the child's name into the child processes.
const char* const lockHammerHomeVariable = "MENDORA_LOCK_HAMMER_HOME";
const char* const lockHammerNameVariable = "MENDORA_LOCK_HAMMER_NAME";
constexpr int lockHammerRounds = 60;

TEST (MigrationFileStore, TimestampsAreLocalTimeWithTheirOffset)
{
    // 2026-10-02 07:15:30.250 UTC
    const juce::int64 moment = 1790925330250LL;
    {
        ScopedTimeZone zone ("UTC");
        // A zero offset is written as "Z", not as "+00:00".
        EXPECT_EQ (Migration::formatTimestamp (moment), "2026-10-02T07:15:30.250Z");
    }
    {
        ScopedTimeZone zone ("Europe/Berlin");
        EXPECT_EQ (Migration::formatTimestamp (moment), "2026-10-02T09:15:30.250+02:00");
        // 150 days before 2 October is 5 May, still summer time. The LL suffix matters: 150 days
        // are 12,960,000,000 milliseconds, too many for an int.
        EXPECT_EQ (Migration::formatTimestamp (moment - 150LL * 24 * 3600 * 1000), "2026-05-05T09:15:30.250+02:00");
        // The moment is midnight UTC on 1 January, so Berlin shows 01:00. The offset must come
        // from the moment being formatted, not from the present one.
        EXPECT_EQ (Migration::formatTimestamp (1767225600000LL), "2026-01-01T01:00:00.000+01:00") << "winter time";
    }
    {
        ScopedTimeZone zone ("America/St_Johns"); // -02:30 in summer: the sign belongs to the whole offset
        EXPECT_EQ (Migration::formatTimestamp (moment), "2026-10-02T04:45:30.250-02:30");
    }
}

TEST (MigrationFileStore, CompletionsKeepTheirOrderReplaceInPlaceAndReplaceInvalidFiles)
{
    clearMigrationState();
    Migration::FileStore store ("MendoraEQ");
    const auto file = migrationStateFile ("migrations.json");
    EXPECT_FALSE (store.isRecordedDone ("b"));

    store.recordCompletion ("b", migrationCounts (1, 0, 0));
    store.recordCompletion ("a", migrationCounts (2, 0, 0));
    // Recording "b" a second time replaces its counts but must not move it behind "a".
    store.recordCompletion ("b", migrationCounts (0, 3, 4));

    const auto text = file.loadFileAsString();
    // With the CRLF pairs taken out, a line feed that is left was written without its carriage
    // return.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "CRLF line ends only";
    EXPECT_LT (text.indexOf ("\"b\""), text.indexOf ("\"a\"")) << "first recording keeps its place";

    const auto parsed = juce::JSON::parse (text);
    ASSERT_NE (parsed.getDynamicObject(), nullptr);
    EXPECT_EQ (parsed.getDynamicObject()->getProperties().size(), 2);
    // Held in a variable of its own because `names` refers into this object.
    const auto entry = parsed["b"];
    const auto& names = entry.getDynamicObject()->getProperties();
    ASSERT_EQ (names.size(), 5);
    const char* expectedOrder[] = { "completedAt", "product", "migrated", "skipped", "failed" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (names.getName (i).toString(), expectedOrder[i]);
    EXPECT_EQ (entry["product"].toString(), "MendoraEQ");
    EXPECT_EQ ((int) entry["skipped"], 3);
    EXPECT_EQ ((int) entry["failed"], 4);
    EXPECT_TRUE (store.isRecordedDone ("a"));

    // Anything that is not an object holds no entries and is replaced by the next recording.
    for (const char* invalid : { "[1, 2]", "{ \"a\": ", "\xff\xfe garbage", "" })
    {
        ASSERT_TRUE (file.replaceWithText (invalid));
        EXPECT_FALSE (store.isRecordedDone ("a")) << invalid;
        store.recordCompletion ("c", {});
        const auto replaced = juce::JSON::parse (file.loadFileAsString());
        ASSERT_NE (replaced.getDynamicObject(), nullptr) << invalid;
        // Exactly one entry: nothing of the unreadable contents is carried over.
        EXPECT_EQ (replaced.getDynamicObject()->getProperties().size(), 1);
        EXPECT_TRUE (store.isRecordedDone ("c"));
    }

    // Any value counts as recorded.
    ASSERT_TRUE (file.replaceWithText ("{ \"odd\": null, \"list\": [] }"));
    EXPECT_TRUE (store.isRecordedDone ("list"));
    // Ids are compared with their case, so "odd" does not answer for "Odd".
    EXPECT_FALSE (store.isRecordedDone ("Odd"));
}

TEST (MigrationFileStore, LogLinesAreAppendedWithCrLf)
{
    clearMigrationState();
    ScopedTimeZone zone ("UTC");
    Migration::FileStore store ("MendoraEQ");
    store.appendLog ("first: one");
    store.appendLog ("second: two\nlines");

    const auto text = migrationStateFile ("migrations.log").loadFileAsString();
    juce::StringArray lines;
    // Each of the two characters splits on its own, so every CRLF leaves an empty token, removed
    // next.
    lines.addTokens (text, "\r\n", "");
    lines.removeEmptyStrings();
    ASSERT_EQ (lines.size(), 3) << text;
    EXPECT_TRUE (lines[0].endsWith ("Z [MendoraEQ] first: one"));
    EXPECT_TRUE (lines[1].endsWith ("Z [MendoraEQ] second: two"));
    // A line feed inside a message becomes a CRLF, and the continuation gets no timestamp or
    // product of its own.
    EXPECT_EQ (lines[2], "lines");
    // Each removed pair shortens the text by two characters, so three line ends make 6.
    EXPECT_EQ (text.length() - text.replace ("\r\n", "").length(), 6) << "three CRLF";
    EXPECT_TRUE (text.endsWith ("\r\n"));
}

TEST (MigrationFileStore, LockAgesDecideWhetherTheLockIsHeld)
{
    clearMigrationState();
    // Both stores carry the same product name, so the name alone cannot tell who holds the lock.
    Migration::FileStore first ("MendoraEQ"), second ("MendoraEQ");
    const auto lock = migrationStateFile ("migrations.lock");

    first.releaseSharedLock(); // without a lock: nothing happens
    ASSERT_TRUE (first.tryAcquireSharedLock());
    const auto content = juce::JSON::parse (lock.loadFileAsString());
    EXPECT_EQ (content["product"].toString(), "MendoraEQ");
    EXPECT_TRUE (content["acquiredAt"].toString().isNotEmpty());
    EXPECT_FALSE (second.tryAcquireSharedLock());

    struct Case
    {
        // Offset from now: negative makes the lock look old, positive puts it in the future, as
        // after a clock change.
        juce::int64 modifiedFromNowMillis;
        bool takenOver;
    };
    // A lock aged 9:59 is still held, one aged ten minutes is up for takeover. A time 30 seconds
    // ahead is tolerated, while one two minutes ahead counts as stale.
    for (const auto c : { Case { -(9 * 60 + 59) * 1000LL, false }, Case { -10 * 60 * 1000LL, true },
                          Case { 30 * 1000LL, false }, Case { 2 * 60 * 1000LL, true } })
    {
        // Backdating the file stands in for waiting.
        ASSERT_TRUE (lock.setLastModificationTime (juce::Time (juce::Time::currentTimeMillis() + c.modifiedFromNowMillis)));
        EXPECT_EQ (second.tryAcquireSharedLock(), c.takenOver) << c.modifiedFromNowMillis;
        if (c.takenOver)
        {
            // The first holder's release must not free the lock that is now the second's.
            first.releaseSharedLock();
            EXPECT_TRUE (lock.existsAsFile());
            second.releaseSharedLock();
            EXPECT_FALSE (lock.exists());
            // Gives the lock back to the first store, so the next case starts from the same
            // situation.
            ASSERT_TRUE (first.tryAcquireSharedLock());
        }
    }
    first.releaseSharedLock();
    EXPECT_FALSE (lock.exists());

    // A folder of that name is no held lock, and no lock can be written there either.
    ASSERT_TRUE (lock.createDirectory());
    EXPECT_FALSE (first.tryAcquireSharedLock());
    first.releaseSharedLock();
    EXPECT_TRUE (lock.isDirectory());

    // Anything named after the lock with a further suffix would be a temporary file left by
    // acquiring or taking over.
    const auto leftovers = Migration::FileStore::stateDirectory().findChildFiles (juce::File::findFiles, false, "migrations.lock.*");
    EXPECT_TRUE (leftovers.isEmpty()) << "no staging or stale copies stay behind";
}

// Both files are read after a host restores an old session, from a folder anyone can write:
// hostile contents are read as unreadable, however deeply they nest, and
// a lock that is not ours is not deleted.
TEST (MigrationFileStore, HostileDoneLogsAndLocksAreReadAsUnreadable)
{
    clearMigrationState();
    Migration::FileStore store ("MendoraEQ");
    const auto doneLog = migrationStateFile ("migrations.json");
    const auto lock = migrationStateFile ("migrations.lock");

    // The fixed seed yields the same texts on each run, so a failure can be repeated.
    std::mt19937 random (57);
    // At these depths a parser that recurses once per level would be likely to exhaust the stack.
    juce::StringArray hostile { juce::String::repeatedString ("[", 500000), juce::String::repeatedString ("{\"a\":", 300000),
                                "{\"a\": " + juce::String::repeatedString ("[", 400000),
                                // a double quote inside a single-quoted string, before the nesting
                                juce::String (R"({"current":'"',"userSlots":)") + juce::String::repeatedString ("[", 300000) + juce::String::repeatedString ("]", 300000) + "}" };
    for (int round = 0; round < 40; ++round)
    {
        juce::String text;
        const char alphabet[] = "[]{}\"\\:,1a ";
        // Up to 19,999 characters, about two thirds of them forced to be opening brackets so that
        // nesting prevails. The -1 leaves out the terminating zero of the alphabet.
        for (int i = (int) (random() % 20000); i > 0; --i)
            text << juce::String::charToString ((juce::juce_wchar) (random() % 3 != 0 ? '[' : alphabet[random() % (sizeof (alphabet) - 1)]));
        hostile.add (text);
    }

    for (const auto& text : hostile)
    {
        ASSERT_TRUE (doneLog.replaceWithText (text));
        EXPECT_FALSE (store.isRecordedDone ("a"));
        store.recordCompletion ("c", {});
        EXPECT_TRUE (store.isRecordedDone ("c")) << "the unreadable log is replaced";

        ASSERT_TRUE (store.tryAcquireSharedLock());
        // Overwrites the lock while the store believes it holds it; the release then has to judge
        // by what is in the file.
        ASSERT_TRUE (lock.replaceWithText (text));
        store.releaseSharedLock();
        EXPECT_TRUE (lock.existsAsFile()) << "a lock whose token cannot be read is not ours";
        // Cleared by hand, as otherwise the next text could not acquire the lock.
        ASSERT_TRUE (lock.deleteFile());
    }

    // A lock far larger than any this program writes is not read at all.
    ASSERT_TRUE (store.tryAcquireSharedLock());
    const auto ownLock = lock.loadFileAsString();
    // Trailing blanks keep the JSON and its token valid, so only the size can stop the release
    // from recognising its own lock.
    ASSERT_TRUE (lock.replaceWithText (ownLock + juce::String::repeatedString (" ", 1024 * 1024)));
    store.releaseSharedLock();
    EXPECT_TRUE (lock.existsAsFile());
}

// Run by the next test in child processes only.
TEST (MigrationFileStoreChild, DISABLED_HammerTheLock)
{
    const auto* home = std::getenv (lockHammerHomeVariable);
    const auto* name = std::getenv (lockHammerNameVariable);
    ASSERT_NE (home, nullptr);
    ASSERT_NE (name, nullptr);
    ::setenv ("HOME", home, 1);
    ::setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);

    Migration::FileStore store (name);
    // The marker lies in the shared state folder, where both children look for it.
    const auto marker = Migration::FileStore::stateDirectory().getChildFile ("holder").getFullPathName().toStdString();
    int held = 0;

    for (int round = 0; round < lockHammerRounds; ++round)
    {
        // Does not wait: a round that finds the lock taken goes straight on to its recording.
        if (store.tryAcquireSharedLock())
        {
            // Whoever holds the lock creates the marker exclusively: a second holder would fail.
            const auto fd = ::open (marker.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
            ASSERT_GE (fd, 0) << "two holders at once";
            ::close (fd);
            ++held;
            ::usleep (200);
            ::unlink (marker.c_str());
            // Released only after the marker is removed; the other way round, the next holder
            // could meet the old marker and report a false collision.
            store.releaseSharedLock();
        }
        // Recorded with or without the shared lock, so the recording itself must keep simultaneous
        // writers from overwriting each other. Ids such as "left-0" are unique across both
        // children.
        store.recordCompletion (std::string (name) + "-" + std::to_string (round), migrationCounts (round, 0, 0));
    }
    // A child that never got the lock would have tested nothing.
    EXPECT_GT (held, 0);
}

TEST (MigrationFileStore, TwoProcessesNeverHoldTheLockTogetherAndLoseNoRecording)
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    clearMigrationState();
    Migration::FileStore::stateDirectory(); // both children find the folder

    std::vector<std::unique_ptr<juce::ChildProcess>> children;
    for (const auto* name : { "left", "right" })
    {
        ::setenv (lockHammerHomeVariable, home.toRawUTF8(), 1);
        ::setenv (lockHammerNameVariable, name, 1);
        auto child = std::make_unique<juce::ChildProcess>();
        // Returns once the child is started, so the second one begins while the first may still be
        // running. The environment is set beforehand because a child inherits it at start.
        ASSERT_TRUE (child->start (juce::StringArray { self, "--gtest_also_run_disabled_tests",
                                                       "--gtest_filter=MigrationFileStoreChild.DISABLED_HammerTheLock" }));
        children.push_back (std::move (child));
    }
    ::unsetenv (lockHammerHomeVariable);
    ::unsetenv (lockHammerNameVariable);

    for (auto& child : children)
    {
        // Reads until the child closes its output, and so keeps the failure text for the message
        // below.
        const auto output = child->readAllProcessOutput();
        EXPECT_EQ (child->getExitCode(), 0u) << output;
    }

    const auto done = Migration::FileStore::readDoneLog();
    ASSERT_NE (done.getDynamicObject(), nullptr);
    // 2 children times 60 rounds give 120 different ids; an update overwritten by the other
    // process would leave fewer.
    EXPECT_EQ (done.getDynamicObject()->getProperties().size(), 2 * lockHammerRounds) << "no recording lost";
    EXPECT_FALSE (migrationStateFile ("migrations.lock").exists());
}
} // namespace migration_file_store_test
