/*
 * Tests the JSON record of deleted presets that PresetDeletionManifest::logDeletion keeps: a
 * deleted_uuids list and a deleted_at object that maps each identifier to a time. The fixture
 * removes the folders around the manifest before and after each test, so each starts without a
 * file and writes its own starting content where it needs some. The tests look at layout, repeats,
 * damaged content and reading an identifier from a preset, then let two processes and six threads
 * record at once and count the entries.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"

#include "presets/PresetDeletionManifest.h"
#include "processor/PathConstants.h"

#include <atomic>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace preset_deletion_manifest_test
{
using presets_test::ScratchFolder;
using presets_test::writeText;

class PresetDeletionManifestTest : public ::testing::Test
{
protected:
    const juce::File manifest = PresetDeletionManifest::getManifestFile();

    // Removes the parent of the shared directory and not just the manifest, so the folders are
    // gone too. A test that writes its own manifest must therefore create the directory first.
    void SetUp() override { PathConstants::getSharedDirectory().getParentDirectory().deleteRecursively(); }
    void TearDown() override { PathConstants::getSharedDirectory().getParentDirectory().deleteRecursively(); }

    juce::var read() const { return juce::JSON::parse (manifest.loadFileAsString()); }

    // Gives the identifiers in file order, so tests can check the order too. A missing file or a
    // list that is not an array gives an empty result.
    juce::StringArray uuids() const
    {
        juce::StringArray list;
        const auto content = read();
        const auto array = content["deleted_uuids"];
        if (array.isArray())
            for (const auto& v : *array.getArray())
                list.add (v.toString());
        return list;
    }
};

TEST_F (PresetDeletionManifestTest, FirstRecordingCreatesTheFileInTheWritersLayout)
{
    EXPECT_EQ (manifest, PathConstants::getSharedDirectory().getChildFile ("preset_deletions.json"));
    PresetDeletionManifest::logDeletion ("abc");

    ASSERT_TRUE (manifest.existsAsFile());
    const auto text = manifest.loadFileAsString();
    auto content = read();
    // Parsing the text and writing it out again in the multi-line form must give the same
    // characters, which fixes the layout without spelling it out here.
    EXPECT_EQ (text, juce::JSON::toString (content, false)) << "multi-line writer output";
    // Line ends are a carriage return and a line feed. A doubled carriage return would mean that
    // they had been converted twice on the way to the file.
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.contains ("\r\r"));

    auto* object = content.getDynamicObject();
    ASSERT_NE (object, nullptr);
    EXPECT_EQ (object->getProperties().getName (0).toString(), "deleted_uuids");
    EXPECT_EQ (object->getProperties().getName (1).toString(), "deleted_at");
    EXPECT_EQ (uuids(), juce::StringArray ("abc"));

    const auto stamp = content["deleted_at"]["abc"].toString();
    const auto when = juce::Time::fromISO8601 (stamp);
    // The stamp was made moments ago, so it must parse to within one minute of now. A wrong time
    // zone offset would put it much further away.
    EXPECT_LT (std::abs (when.toMilliseconds() - juce::Time::currentTimeMillis()), 60000) << stamp;
    // The date and time down to seconds, as in 2000-01-02T03:04:05, fill positions 0 to 18, so
    // position 19 starts the milliseconds.
    EXPECT_EQ (stamp[19], '.');
}

TEST_F (PresetDeletionManifestTest, RepeatsAreIgnoredCaseCountsOtherKeysSurvive)
{
    manifest.getParentDirectory().createDirectory();
    // Written with spacing that differs from the writer's multi-line layout, so even a rewrite
    // with equal content would change the text and be noticed.
    writeText (manifest, "{\"keep\": [1, 2], \"deleted_uuids\": [\"A\"], \"deleted_at\": {\"A\": \"then\"}}");

    PresetDeletionManifest::logDeletion ("A");
    EXPECT_EQ (manifest.loadFileAsString(), "{\"keep\": [1, 2], \"deleted_uuids\": [\"A\"], \"deleted_at\": {\"A\": \"then\"}}")
        << "not rewritten";

    PresetDeletionManifest::logDeletion ("a");
    // The empty identifier adds no entry: the list checked next holds just the upper and lower
    // case letters.
    PresetDeletionManifest::logDeletion ("");
    EXPECT_EQ (uuids(), juce::StringArray ({ "A", "a" }));
    EXPECT_EQ (juce::var (read())["deleted_at"]["A"].toString(), "then");
    EXPECT_EQ (juce::JSON::toString (read()["keep"], true), "[1, 2]");
    // The foreign key came first in the file and must still come first, so the record is updated
    // in place and not built anew.
    EXPECT_EQ (read().getDynamicObject()->getProperties().getName (0).toString(), "keep");
}

TEST_F (PresetDeletionManifestTest, MalformedContentIsReplacedByAFreshRecord)
{
    manifest.getParentDirectory().createDirectory();

    // Covers a root that is not an object, text that is not JSON, and the right keys with the
    // wrong types. In the last one deleted_at already lists id-1 but as an array, so it must
    // become an object with that key.
    for (const char* bad : { "[1, 2, 3]", "not json at all", "{\"deleted_uuids\": \"x\", \"deleted_at\": 5}",
                             "{\"deleted_uuids\": {}, \"deleted_at\": [\"id-1\"]}" })
    {
        writeText (manifest, bad);
        PresetDeletionManifest::logDeletion ("id-1");
        EXPECT_EQ (uuids(), juce::StringArray ("id-1")) << bad;
        EXPECT_TRUE (read()["deleted_at"].hasProperty ("id-1")) << bad;
        EXPECT_EQ (read()["deleted_at"].getDynamicObject()->getProperties().size(), 1) << bad;
    }
}

// A manifest nested deeper than the reader's limit is not parsed, and it is not replaced
// either: its bytes stay as they were.
TEST_F (PresetDeletionManifestTest, TooDeeplyNestedContentIsLeftUnreadAndUntouched)
{
    manifest.getParentDirectory().createDirectory();
    // The 200000 opening brackets stand for nesting far beyond anything a real manifest holds.
    const auto deep = "{\"deleted_uuids\": " + juce::String::repeatedString ("[", 200000) + "]}";
    writeText (manifest, deep);

    PresetDeletionManifest::logDeletion ("id-1");
    EXPECT_EQ (manifest.loadFileAsString(), deep);
}

TEST_F (PresetDeletionManifestTest, ExtractUuidReadsTheRootAttributeUnchecked)
{
    // A folder, a missing file, text that is not XML and a root without the attribute all give an
    // empty string and no error.
    ScratchFolder folder;
    EXPECT_EQ (PresetDeletionManifest::extractUuidFromPreset (folder.get()), "");
    EXPECT_EQ (PresetDeletionManifest::extractUuidFromPreset (folder.child ("missing.xml")), "");
    EXPECT_EQ (PresetDeletionManifest::extractUuidFromPreset (writeText (folder.child ("a.xml"), "{json}")), "");
    EXPECT_EQ (PresetDeletionManifest::extractUuidFromPreset (writeText (folder.child ("b.xml"), "<PARAMETERS/>")), "");
    // The value has a space and is no well-formed identifier, and the root tag is arbitrary, yet
    // the attribute comes back as written. Callers that need a valid identifier must check it
    // themselves.
    EXPECT_EQ (PresetDeletionManifest::extractUuidFromPreset (writeText (folder.child ("c.xml"), "<P preset_uuid=\"odd one\"/>")),
               "odd one");
}

// Two processes recording at once: with the shared lock and the atomic replace, no entry is lost.
TEST_F (PresetDeletionManifestTest, ConcurrentProcessesLoseNoEntry)
{
    constexpr int perProcess = 40;
    std::vector<pid_t> children;

    for (int child = 0; child < 2; ++child)
    {
        // Separate processes are needed because they share no memory, so only a lock that works
        // between processes can keep their updates apart.
        const pid_t pid = ::fork();
        ASSERT_GE (pid, 0);

        // The child leaves through _exit so that it never returns into the test framework.
        // Otherwise it would run TearDown too and delete the manifest while the other process is
        // still recording.
        if (pid == 0)
        {
            for (int i = 0; i < perProcess; ++i)
                PresetDeletionManifest::logDeletion ("p" + juce::String (child) + "-" + juce::String (i));
            ::_exit (0);
        }

        children.push_back (pid);
    }

    // One deadline of 20 seconds covers both children together, so a stuck lock fails the test and
    // does not hang the run.
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    for (auto pid : children)
    {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child is still running, which lets the loop
        // check the deadline between short sleeps.
        while (::waitpid (pid, &status, WNOHANG) == 0)
        {
            if (juce::Time::getMillisecondCounter() > deadline)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, &status, 0);
                FAIL() << "a recording process hung";
            }
            juce::Thread::sleep (5);
        }
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
    }

    // Read only after both children have ended. The names run from p0-0 to p1-39, so 80 distinct
    // entries are due, and a lost update would show as a lower count.
    const auto recorded = uuids();
    EXPECT_EQ (recorded.size(), 2 * perProcess);
    for (int child = 0; child < 2; ++child)
        for (int i = 0; i < perProcess; ++i)
            EXPECT_TRUE (recorded.contains ("p" + juce::String (child) + "-" + juce::String (i)));
    EXPECT_EQ (read()["deleted_at"].getDynamicObject()->getProperties().size(), 2 * perProcess);

    // No temporary files are left behind.
    EXPECT_EQ (manifest.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*temp*"), 0);
}

// Threads of one process are kept apart by the same locks. They start together into a home
// without even its Music folder, so they also race to make the folders.
TEST_F (PresetDeletionManifestTest, ConcurrentThreadsLoseNoEntry)
{
    constexpr int threadCount = 6, perThread = 20;
    // Must stay ahead of the deletion: it stops the test unless the music directory lies under the
    // temporary folder, so a real user's music folder is never removed.
    ASSERT_TRUE (PathConstants::getMusicDirectory().isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)));
    PathConstants::getMusicDirectory().deleteRecursively();
    ASSERT_FALSE (PathConstants::getMusicDirectory().exists());

    // Serves as a starting gate. Each thread takes one off and spins until the count is 0, so none
    // begins recording before all six are running.
    std::atomic<int> waiting { threadCount };
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back ([t, &waiting] {
            waiting.fetch_sub (1);
            while (waiting.load() > 0)
                std::this_thread::yield();

            for (int i = 0; i < perThread; ++i)
                PresetDeletionManifest::logDeletion ("t" + juce::String (t) + "-" + juce::String (i));
        });
    for (auto& thread : threads)
        thread.join();

    const auto recorded = uuids();
    // Six threads with 20 entries each make 120. The times are counted separately below, since the
    // list and the object could lose entries independently.
    EXPECT_EQ (recorded.size(), threadCount * perThread);
    for (int t = 0; t < threadCount; ++t)
        for (int i = 0; i < perThread; ++i)
            EXPECT_TRUE (recorded.contains ("t" + juce::String (t) + "-" + juce::String (i))) << t << "-" << i;
    EXPECT_EQ (read()["deleted_at"].getDynamicObject()->getProperties().size(), threadCount * perThread);
    EXPECT_EQ (manifest.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*temp*"), 0);
}
} // namespace preset_deletion_manifest_test
