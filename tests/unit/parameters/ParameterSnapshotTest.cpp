/*
 * Checks how parameter changes end up as four atomic flags in a MultibandParameterSnapshot. One
 * table pairs each identifier with a pointer to its flag, and the tests walk it, so an identifier
 * wired to the wrong flag shows up. The first tests call ParameterUpdateManager::updateParameter
 * directly. The ProcessorSnapshot tests change parameters of a whole processor instead and read
 * the snapshot of its manager, also from other threads and while audio blocks run.
 */
#include <gtest/gtest.h>

#include "processor/ParameterUpdateManager.h"
#include "processor/ZaroLimiterProcessor.h"

#include <cmath>
#include <limits>
#include <thread>

namespace parameter_snapshot_test
{
using Field = std::atomic<bool> MultibandParameterSnapshot::*;

// Ties an identifier to the flag it must drive. The flag is held as a pointer to member, so one
// row can be applied to any snapshot: a manager's live one, a copy or a fresh one.
struct SnapshotSource
{
    const char* identifier;
    Field field;
};

// Tests that loop over this table cover just the flags listed here, and fieldsEqual compares no
// others, so a new snapshot flag needs a row to be tested at all.
const SnapshotSource snapshotSources[] {
    { "bypass", &MultibandParameterSnapshot::bypassActive },
    { "loudnessMeterEnabled", &MultibandParameterSnapshot::loudnessMeterActive },
    { "inputLevelingEnabled", &MultibandParameterSnapshot::inputLevelingActive },
    { "nav4_button", &MultibandParameterSnapshot::diagnosticsActive },
};

// Loads the flags one at a time, so the answer is only meaningful while no other thread is writing
// to either snapshot.
bool fieldsEqual (const MultibandParameterSnapshot& a, const MultibandParameterSnapshot& b)
{
    for (const auto& source : snapshotSources)
        if ((a.*(source.field)).load() != (b.*(source.field)).load())
            return false;
    return true;
}

TEST (ParameterUpdateManager, ThresholdIsStrictlyAboveOneHalf)
{
    // The expected results are those of value > 0.5f: exactly 0.5 stays false, 0.51 is true, and
    // NaN is false because a comparison with NaN is never true. Values outside 0 to 1 are passed
    // in as they are.
    const struct
    {
        float value;
        bool expected;
    } cases[] { { 0.0f, false }, { 0.5f, false }, { 0.51f, true }, { 1.0f, true }, { 2.0f, true }, { -1.0f, false },
                { std::numeric_limits<float>::quiet_NaN(), false }, { std::numeric_limits<float>::infinity(), true } };

    for (const auto& source : snapshotSources)
    {
        for (const auto& c : cases)
        {
            // A new manager for each value keeps a flag set by an earlier case from hiding a
            // missing update, and lets the inner loop expect the other flags to be false.
            ParameterUpdateManager manager;
            manager.updateParameter (source.identifier, c.value);
            EXPECT_EQ ((manager.activeSnapshot.*(source.field)).load(), c.expected) << source.identifier << " " << c.value;

            // Only the addressed field moves.
            for (const auto& other : snapshotSources)
            {
                if (other.field != source.field)
                {
                    EXPECT_FALSE ((manager.activeSnapshot.*(other.field)).load()) << other.identifier;
                }
            }
        }
    }
}

TEST (ParameterUpdateManager, UnknownOrWronglyCasedIdentifiersChangeNothing)
{
    // Two flags are raised and two left low, so a wrongly accepted identifier would be seen
    // whether it set or cleared something.
    ParameterUpdateManager manager;
    manager.updateParameter ("bypass", 1.0f);
    manager.updateParameter ("nav4_button", 1.0f);

    MultibandParameterSnapshot before;
    manager.activeSnapshot.copyTo (before);

    for (auto* id : { "Bypass", "BYPASS", "LoudnessMeterEnabled", "inputlevelingenabled", "Nav4_button", "nav4_button ",
                      "nav4", "", "input", "postdsp_enabled", "limiter_bypass" })
    {
        // Sends 0 and then 1, and the comparison comes after the whole list. A near match for a
        // low flag would leave it raised by the second call.
        manager.updateParameter (id, 0.0f);
        manager.updateParameter (id, 1.0f);
    }

    EXPECT_TRUE (fieldsEqual (before, manager.activeSnapshot));
    EXPECT_TRUE (manager.activeSnapshot.bypassActive.load());
    EXPECT_FALSE (manager.activeSnapshot.loudnessMeterActive.load());
}

TEST (ParameterUpdateManager, SnapshotStartsAtTheParameterDefaultsAndCopiesEveryField)
{
    MultibandParameterSnapshot fresh;
    for (const auto& source : snapshotSources)
        EXPECT_FALSE ((fresh.*(source.field)).load()) << source.identifier;

    ParameterUpdateManager manager;
    // The manager is kept across the loop, so the flags add up: the first copy has one flag raised
    // and the last has all four. Each copy goes into a new snapshot, so nothing carries over from
    // the one before.
    for (const auto& source : snapshotSources)
    {
        manager.updateParameter (source.identifier, 1.0f);
        MultibandParameterSnapshot copy;
        manager.activeSnapshot.copyTo (copy);
        EXPECT_TRUE (fieldsEqual (copy, manager.activeSnapshot)) << source.identifier;
    }

    // Copying over a snapshot that holds other values replaces them.
    MultibandParameterSnapshot destination;
    // Raised by hand so that copying a cleared snapshot has something to overwrite. A copy that
    // only passed on raised flags would leave it true.
    destination.bypassActive = true;
    ParameterUpdateManager cleared;
    cleared.activeSnapshot.copyTo (destination);
    EXPECT_FALSE (destination.bypassActive.load());
}

// The four parameters reach the snapshot through the processor's tree listener, whichever
// thread changes them, and values that the host sends out of range or as NaN arrive as flags.
class ProcessorSnapshot : public ::testing::Test
{
protected:
    ZAROLimiterAudioProcessor processor;

    juce::RangedAudioParameter& parameter (const char* id)
    {
        auto* p = processor.getValueTreeState().getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // Returns a reference to the manager's own snapshot, so each call reads the current flags and
    // not a copy taken earlier.
    const MultibandParameterSnapshot& live() { return processor.getParameterUpdateManager().activeSnapshot; }

    // Joins before returning, so the change has finished when the caller checks it, and work may
    // capture the caller's locals by reference.
    static void fromOtherThread (std::function<void()> work)
    {
        std::thread thread (std::move (work));
        thread.join();
    }
};

TEST_F (ProcessorSnapshot, ChangesFromAnyThreadReachTheSnapshot)
{
    for (const auto& source : snapshotSources)
    {
        auto& p = parameter (source.identifier);

        fromOtherThread ([&] { p.setValueNotifyingHost (1.0f); });
        EXPECT_TRUE ((live().*(source.field)).load()) << source.identifier;

        // What the next block copies is what the host set.
        MultibandParameterSnapshot blockSnapshot;
        live().copyTo (blockSnapshot);
        EXPECT_TRUE ((blockSnapshot.*(source.field)).load()) << source.identifier;

        // The way back runs on the test's own thread, so the loop covers a change from a second
        // thread and one from the calling thread.
        p.setValueNotifyingHost (0.0f);
        EXPECT_FALSE ((live().*(source.field)).load()) << source.identifier;
    }
}

TEST_F (ProcessorSnapshot, BypassOutMeansBypassed)
{
    // The cast to a reference throws if the parameter is not a choice. Assigning to an
    // AudioParameterChoice takes an index, so 1 picks the second entry.
    auto& bypass = dynamic_cast<juce::AudioParameterChoice&> (parameter ("bypass"));

    bypass = 1; // "out"
    EXPECT_TRUE (live().bypassActive.load());
    bypass = 0; // "in"
    EXPECT_FALSE (live().bypassActive.load());
}

TEST_F (ProcessorSnapshot, ChangesWhileAudioRunsAreStoredBeforeTheSetterReturns)
{
    processor.setPlayConfigDetails (2, 2, 48000.0, 64);
    processor.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    // Ends the audio loop. It is atomic because the test thread writes it while the audio thread
    // reads it.
    std::atomic<bool> stop { false };
    std::thread audio ([&] {
        while (! stop.load())
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
        }
    });

    auto& nav4 = parameter ("nav4_button");
    for (int round = 0; round < 50; ++round)
    {
        // Even rounds send 1 and odd rounds 0, so each of the 50 rounds flips the flag and a late
        // store would be read as the previous round's value.
        fromOtherThread ([&] { nav4.setValueNotifyingHost (round % 2 == 0 ? 1.0f : 0.0f); });
        EXPECT_EQ (live().diagnosticsActive.load(), round % 2 == 0);
    }

    // The thread must be joined before releaseResources, since until then it may still be inside
    // processBlock using the processor and the buffer.
    stop = true;
    audio.join();
    processor.releaseResources();
}

TEST_F (ProcessorSnapshot, HostValuesOutOfRangeOrNaNArriveAsFlags)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    for (const auto& source : snapshotSources)
    {
        auto& p = parameter (source.identifier);

        p.setValueNotifyingHost (1.7f);
        EXPECT_TRUE ((live().*(source.field)).load()) << source.identifier;

        // NaN follows a value that raised the flag, so the false result means that NaN cleared it
        // and not that the flag was never touched.
        p.setValueNotifyingHost (nan);
        EXPECT_FALSE ((live().*(source.field)).load()) << source.identifier;

        p.setValueNotifyingHost (-3.0f);
        EXPECT_FALSE ((live().*(source.field)).load()) << source.identifier;
    }
}

TEST_F (ProcessorSnapshot, OtherParametersLeaveTheSnapshotAlone)
{
    MultibandParameterSnapshot before;
    live().copyTo (before);

    // Each of these is sent its normalised maximum, the value that would raise a flag if one of
    // them were wired to the snapshot.
    for (auto* id : { "limiter_bypass", "nav3_button", "nav5_button", "tone", "current_language", "outputLevelingEnabled" })
        parameter (id).setValueNotifyingHost (1.0f);

    EXPECT_TRUE (fieldsEqual (before, live()));
}
} // namespace parameter_snapshot_test
