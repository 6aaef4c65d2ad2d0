/*
 * Checks how analyser records get from the audio side to the readers: feed, or a processed block,
 * writes one record per frame into the rings, and readers take them out through numbered cursors.
 * Each cursor keeps its own position, so draining one leaves the others where they were, and a
 * lapped cursor loses records. The AnalyserRings tests use the whole set of rings, through
 * OfflineProcessor or by calling feed; the ReaderProtocol tests use a 16-slot ring, where laps and
 * half-written slots are easy to set up. A drain moves its cursor, so later counts depend on
 * earlier drains.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ProcessorTestSupport.h"
#include "processor/rings/AnalyserRings.h"

namespace analyser_rings_test
{
using mendora::test::OfflineProcessor;

// Copies the records waiting at a cursor and moves the cursor past them. The default of -1 sets no
// limit; a limit of 4 with 10 waiting returns 4 and leaves 6.
template <typename Ring>
std::vector<typename Ring::Values> drainAll (Ring& ring, int cursor, int maxRecords = -1)
{
    std::vector<typename Ring::Values> taken;
    ring.drain (cursor, maxRecords, [&] (const auto& v) { taken.push_back (v); });
    return taken;
}

TEST (AnalyserRings, FreshRingsHaveEveryRecordPublishedAndNothingAvailable)
{
    auto rings = std::make_unique<AnalyserRings>();

    auto checkRing = [] (auto& ring)
    {
        for (int cursor = 0; cursor < ring.getNumReadCursors(); ++cursor)
            EXPECT_EQ (ring.getNumAvailable (cursor), 0);

        // An odd sequence word marks a slot that is being written, so a fresh slot must hold an
        // even one, here 2; a drain would stop at an odd one.
        for (const auto& slot : ring.slots)
            ASSERT_EQ (slot.sequence.load(), 2u);
    };

    checkRing (rings->vectorscopeRing);
    checkRing (rings->fftBuffer);
    checkRing (rings->waveformRing);
    checkRing (rings->meterRing);
    checkRing (rings->polarSampleRing);
    checkRing (rings->polarLevelRing);
    EXPECT_EQ (rings->vectorscopeRing.getNumReadCursors(), 2);
    EXPECT_EQ (rings->polarLevelRing.getNumReadCursors(), 3);
    EXPECT_EQ (rings->runningSampleCount.load(), 0u);
}

// One block through the processor: the meter and waveform rings carry the input and output
// pairs with unit gains and consecutive sample indices, the stereo rings the output pair.
TEST (AnalyserRings, ProcessedBlockFillsEveryRingFramePerFrame)
{
    // Two blocks are run so that the checks cover the seam between them: out holds the second
    // block only, while the rings have kept both. Frame i of the second block is therefore record
    // 300 + i.
    OfflineProcessor p (48000.0, 300);
    p.run (300);
    const auto out = p.run (300);
    auto& proc = *p.processor;

    const auto meter = drainAll (proc.meterRing, 0);
    ASSERT_EQ (meter.size(), 600u);

    for (int i = 0; i < 300; ++i)
    {
        const auto& r = meter[(size_t) (300 + i)];
        EXPECT_EQ (r.inputLeft, p.inputAt (0, 300 + i));
        EXPECT_EQ (r.inputRight, p.inputAt (1, 300 + i));
        EXPECT_EQ (r.outputLeft, out.getSample (0, i));
        EXPECT_EQ (r.outputRight, out.getSample (1, i));
        EXPECT_EQ (r.gainA, 1.0f);
        EXPECT_EQ (r.gainB, 1.0f);
    }

    const auto waveform = drainAll (proc.waveformRing, 2);
    ASSERT_EQ (waveform.size(), 600u);

    for (size_t i = 0; i < waveform.size(); ++i)
        EXPECT_EQ (waveform[i].sampleIndex, i);

    EXPECT_EQ (proc.runningSampleCount.load(), 600u);

    const auto spectrum = drainAll (proc.fftBuffer, SharedVisualization::SharedFFTBuffer::SpectrogramPanel);
    const auto vectorscope = drainAll (proc.vectorscopeRing, 1);
    const auto polar = drainAll (proc.polarLevelRing, 0);
    ASSERT_EQ (spectrum.size(), 600u);
    ASSERT_EQ (vectorscope.size(), 600u);
    ASSERT_EQ (polar.size(), 600u);
    EXPECT_EQ (spectrum[599].left, out.getSample (0, 299));
    EXPECT_EQ (vectorscope[599].right, out.getSample (1, 299));
    EXPECT_EQ (polar[300].left, out.getSample (0, 0));

    // Other cursors were not moved by those readers.
    EXPECT_EQ (proc.fftBuffer.getNumAvailable (SharedVisualization::SharedFFTBuffer::Background), 600);
    EXPECT_EQ (proc.meterRing.getNumAvailable (1), 600); // (cursors 6 and 7 belong to the running metering threads)
}

TEST (AnalyserRings, MonoProcessorFeedsChannelZeroToBothSides)
{
    OfflineProcessor p (48000.0, 64, 1);
    p.run (64);

    for (const auto& r : drainAll (p.processor->meterRing, 2))
    {
        EXPECT_EQ (r.inputLeft, r.inputRight);
        EXPECT_EQ (r.outputLeft, r.outputRight);
    }

    for (const auto& r : drainAll (p.processor->polarSampleRing, 2))
        EXPECT_EQ (r.left, r.right);
}

// Host buffers that do not match the bus layout: fewer channels take the last one for both
// sides, none feeds nothing, more are ignored.
TEST (AnalyserRings, FeedBoundsEveryChannelByTheBuffer)
{
    auto rings = std::make_unique<AnalyserRings>();
    juce::AudioBuffer<float> mono (1, 16), none (0, 16), wide (4, 16);
    mono.clear();
    mono.setSample (0, 3, 0.25f);
    wide.clear();
    wide.setSample (1, 5, -0.5f);

    rings->feed (mono, mono, 2);
    const auto monoRecords = drainAll (rings->meterRing, 0);
    ASSERT_EQ (monoRecords.size(), 16u);
    EXPECT_EQ (monoRecords[3].inputRight, 0.25f);
    EXPECT_EQ (monoRecords[3].outputLeft, 0.25f);

    rings->feed (none, none, 2);
    // Cursor 0 was emptied by the drain above, so a count of 0 means that the feed without
    // channels wrote no record, not even silent ones.
    EXPECT_EQ (rings->meterRing.getNumAvailable (0), 0);

    rings->feed (wide, wide, 2);
    const auto wideRecords = drainAll (rings->meterRing, 0);
    ASSERT_EQ (wideRecords.size(), 16u);
    EXPECT_EQ (wideRecords[5].outputRight, -0.5f);

    rings->feed (wide, wide, 0);
    EXPECT_EQ (rings->meterRing.getNumAvailable (0), 0);
}

// Once the editor manages the feed, a ring is written only while it has a reader; the meter
// ring always is, and the frame count runs on, so the waveform's stamps stay the time since
// the start when its ring resumes.
TEST (AnalyserRings, FeedingOnlyRingsReadLeavesUnreadRingsAlone)
{
    auto rings = std::make_unique<AnalyserRings>();
    juce::AudioBuffer<float> block (2, 32);
    block.clear();
    block.setSample (0, 7, 0.5f);

    rings->feed (block, block, 2);
    EXPECT_EQ (rings->vectorscopeRing.getNumAvailable (0), 32) << "an unmanaged processor feeds every ring";
    rings->setFeedOnlyRingsRead (true);

    // std::function gives rings of different types one shape for the loop below. The lambdas
    // capture r by reference and must not outlive rings.
    struct Case
    {
        const char* name;
        std::function<void()> addReader, removeReader;
        std::function<int()> available;
    };
    auto& r = *rings;
    const Case cases[] = {
        { "vectorscope", [&] { r.vectorscopeRing.addReader(); }, [&] { r.vectorscopeRing.removeReader(); }, [&] { return r.vectorscopeRing.getNumAvailable (1); } },
        { "spectrum", [&] { r.fftBuffer.addReader(); }, [&] { r.fftBuffer.removeReader(); }, [&] { return r.fftBuffer.getNumAvailable (2); } },
        { "waveform", [&] { r.waveformRing.addReader(); }, [&] { r.waveformRing.removeReader(); }, [&] { return r.waveformRing.getNumAvailable (1); } },
        { "polar sample", [&] { r.polarSampleRing.addReader(); }, [&] { r.polarSampleRing.removeReader(); }, [&] { return r.polarSampleRing.getNumAvailable (1); } },
        { "polar level", [&] { r.polarLevelRing.addReader(); }, [&] { r.polarLevelRing.removeReader(); }, [&] { return r.polarLevelRing.getNumAvailable (1); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The cursor already holds the 32 frames of the first, unmanaged feed, so the checks
        // compare with this value: the count goes from 32 to 64 and then stays there.
        const auto before = c.available();
        rings->feed (block, block, 2);
        EXPECT_EQ (c.available(), before) << "nobody reads it: not written";

        c.addReader();
        c.addReader(); // a second reader of the same ring
        // Readers are counted, not flagged: two added and one removed leaves one, so the next feed
        // still writes.
        c.removeReader();
        rings->feed (block, block, 2);
        EXPECT_EQ (c.available(), before + 32) << "read: written at the next block";

        c.removeReader();
        rings->feed (block, block, 2);
        EXPECT_EQ (c.available(), before + 32);
    }

    // One feed before the table and three for each of its 5 cases make 16, so 16 * 32 = 512
    // frames. The other rings took only two of those blocks, yet the frame count covers all 16.
    EXPECT_EQ (rings->meterRing.getNumAvailable (0), 32 * 16) << "the meters read every block";
    EXPECT_EQ (rings->runningSampleCount.load(), (std::uint64_t) (32 * 16));

    // Cursor 0 still has 64 old frames waiting, from the first feed and the waveform case; without
    // the skip the drain below would return them too and start at an old stamp.
    rings->waveformRing.skipToNewest (0);
    rings->waveformRing.addReader();
    rings->feed (block, block, 2);
    const auto frames = drainAll (rings->waveformRing, 0);
    ASSERT_EQ (frames.size(), 32u);
    EXPECT_EQ (frames.front().sampleIndex, (std::uint64_t) (32 * 16));
    EXPECT_EQ (frames[7].outputLeft, 0.5f);
    rings->waveformRing.removeReader();
}

// The reader protocol on a small ring.
using SmallRing = SequencedRing<RingPayloads::StereoPair, 16, 3>;

void writeValue (SmallRing& ring, float value) { ring.write ({ value, -value }); }

// With 16 slots, a cursor 16 records behind stands at the same slot as the writer and looks like
// one that has caught up. One more write puts the distance at one, so only the value 100 is
// delivered and records 0 to 15 are never seen.
TEST (ReaderProtocol, ReaderExactlyOneLapBehindSeesNothingAndLosesTheRecords)
{
    SmallRing ring (3);

    for (int i = 0; i < 16; ++i)
        writeValue (ring, (float) i);

    EXPECT_EQ (ring.getNumAvailable (0), 0);
    EXPECT_TRUE (drainAll (ring, 0).empty());

    writeValue (ring, 100.0f);
    const auto taken = drainAll (ring, 0);
    ASSERT_EQ (taken.size(), 1u);
    EXPECT_EQ (taken[0].left, 100.0f); // the lapped records are gone
}

TEST (ReaderProtocol, TornRecordEndsTheDrainAndIsRetriedNextTurn)
{
    SmallRing ring (3);

    for (int i = 0; i < 5; ++i)
        writeValue (ring, (float) i);

    // The writer is mid-way through slot 2: its sequence word is odd.
    ring.slots[2].sequence.fetch_add (1);
    // The drain takes slots 0 and 1 and stops at slot 2 without stepping over it, so 5 - 2 = 3
    // records stay available for the next turn.
    auto taken = drainAll (ring, 1);
    ASSERT_EQ (taken.size(), 2u);
    EXPECT_EQ (ring.getNumAvailable (1), 3);

    ring.slots[2].sequence.fetch_add (1);
    taken = drainAll (ring, 1);
    ASSERT_EQ (taken.size(), 3u);
    EXPECT_EQ (taken[0].left, 2.0f);
    EXPECT_EQ (ring.getNumAvailable (1), 0);
}

TEST (ReaderProtocol, ReadersSharingACursorSplitTheRecords)
{
    SmallRing ring (3);

    for (int i = 0; i < 10; ++i)
        writeValue (ring, (float) i);

    // The limit of 4 leaves the shared cursor at record 4, so the second drain gets 4 to 9.
    // Readers that each need every record must use different cursors.
    const auto first = drainAll (ring, 2, 4);
    const auto second = drainAll (ring, 2);
    ASSERT_EQ (first.size(), 4u);
    ASSERT_EQ (second.size(), 6u);
    EXPECT_EQ (second.front().left, 4.0f);
    EXPECT_EQ (second.back().left, 9.0f);
}

TEST (ReaderProtocol, CursorsOutsideTheRingAreRefused)
{
    SmallRing ring (2);
    writeValue (ring, 1.0f);

    EXPECT_EQ (ring.getNumAvailable (2), 0);
    EXPECT_EQ (ring.getNumAvailable (-1), 0);
    EXPECT_TRUE (drainAll (ring, 2).empty());
    EXPECT_EQ (ring.getNumAvailable (1), 1);
}

// Rings survive prepare, release and reset untouched with their cursors.
TEST (AnalyserRings, PrepareAndReleaseLeaveRingsAndCursorsAlone)
{
    OfflineProcessor p (48000.0, 128);
    p.run (128);
    // Taking 28 of 128 leaves 100 at cursor 0 and all 128 at cursor 1, so a prepare that reset the
    // cursors or the ring would change these counts.
    drainAll (p.processor->meterRing, 0, 28);
    p.processor->releaseResources();
    p.processor->prepareToPlay (44100.0, 64);

    EXPECT_EQ (p.processor->meterRing.getNumAvailable (0), 100);
    EXPECT_EQ (p.processor->meterRing.getNumAvailable (1), 128);
    EXPECT_EQ (p.processor->runningSampleCount.load(), 128u);
}
} // namespace analyser_rings_test
