#include <gtest/gtest.h>

#include "processor/rings/SequencedRingFollower.h"
#include "processor/rings/SharedFFTBuffer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace sequenced_ring_follower_test
{
// Records carry a running key (left = key, right = -key), so a follower that skips, repeats or
// reorders records, or hands over a torn one, shows it in the keys it returns.
using Pair = RingPayloads::StereoPair::Values;
using FftRing = SharedVisualization::SharedFFTBuffer;
using TinyRing = SequencedRing<RingPayloads::StereoPair, 16, 2>;

template <typename Ring>
struct KeyedWriter
{
    explicit KeyedWriter (Ring& r) : ring (r) {}

    void write (int count)
    {
        for (int i = 0; i < count; ++i, ++next)
            ring.write ({ (float) next, -(float) next });
    }

    /** As the audio thread writes: one batch, with `duringRecord (i)` run while the i-th
        record's slot is being written. */
    void writeBatch (int count, const std::function<void (int)>& duringRecord = {})
    {
        const auto first = next;
        ring.writeBatch (count, [&] (int i, Pair& values)
        {
            if (duringRecord)
                duringRecord (i);
            values = { (float) (first + (std::uint32_t) i), -(float) (first + (std::uint32_t) i) };
        });
        next += (std::uint32_t) count;
    }

    /** Writes `count` records, one by one or in batches of up to `batch`. */
    void write (int count, int batch)
    {
        if (batch <= 0)
            return write (count);
        for (int left = count; left > 0; left -= batch)
            writeBatch (std::min (batch, left));
    }

    Ring& ring;
    std::uint32_t next = 0;
};

struct Taken
{
    std::vector<std::int64_t> keys;
    bool lost = false;
};

template <typename Ring>
Taken takeAll (SequencedRingFollower<Ring>& follower, int maxRecords = 1 << 20)
{
    std::vector<Pair> buffer ((size_t) Ring::numSlots);
    Taken result;
    const auto n = follower.take (buffer.data(), std::min (maxRecords, Ring::numSlots), result.lost);
    for (int i = 0; i < n; ++i)
        result.keys.push_back (buffer[(size_t) i].right == -buffer[(size_t) i].left ? (std::int64_t) buffer[(size_t) i].left : -1);
    return result;
}

std::vector<std::int64_t> keysFrom (std::int64_t first, int count)
{
    std::vector<std::int64_t> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back (first + i);
    return keys;
}

TEST (SequencedRingFollower, TakesEveryRecordInOrderAcrossManyLaps)
{
    auto ring = std::make_unique<FftRing>();
    KeyedWriter<FftRing> writer (*ring);
    SequencedRingFollower<FftRing> follower (*ring, FftRing::SpectrumPanel);

    std::int64_t expected = 0;
    for (int chunk = 0; chunk < 40; ++chunk) // 40 chunks of 5,000: over 24 laps of the ring
    {
        writer.write (5000);
        const auto taken = takeAll (follower);
        ASSERT_FALSE (taken.lost) << "chunk " << chunk;
        ASSERT_EQ (taken.keys, keysFrom (expected, 5000)) << "chunk " << chunk;
        expected += 5000;
    }
    EXPECT_EQ (ring->getNumAvailable (FftRing::SpectrumPanel), 0) << "the follower moves the ring's own cursor";
}

TEST (SequencedRingFollower, StartsAtTheNewestRecord)
{
    auto ring = std::make_unique<FftRing>();
    KeyedWriter<FftRing> writer (*ring);
    writer.write (3000);

    SequencedRingFollower<FftRing> follower (*ring, FftRing::SpectrogramPanel);
    EXPECT_EQ (follower.getNumAvailable(), 0);
    writer.write (10);
    const auto taken = takeAll (follower);
    EXPECT_FALSE (taken.lost);
    EXPECT_EQ (taken.keys, keysFrom (3000, 10));
}

// The writer laps the reader: the records in the hole are never returned, the loss is
// reported, and reading goes on contiguously from the newest half of the ring.
struct LapCase
{
    const char* name;
    int readFirst; // records written and taken before the reader falls behind
    int lag;       // records then written without a take, followed by five more
    int batch = 0; // the lag written in batches of this many records (0: one by one)
};

class FollowerLapTest : public ::testing::TestWithParam<LapCase>
{
};

TEST_P (FollowerLapTest, ReportsTheLossAndResumesWithTheNewestRecords)
{
    const auto& c = GetParam();
    auto ring = std::make_unique<TinyRing>();
    KeyedWriter<TinyRing> writer (*ring);
    SequencedRingFollower<TinyRing> follower (*ring, 1);

    writer.write (c.readFirst);
    ASSERT_EQ (takeAll (follower).keys, keysFrom (0, c.readFirst));

    writer.write (c.lag, c.batch);
    writer.write (5);
    const std::int64_t newest = c.readFirst + c.lag + 4;

    // Takes until nothing is left; keys taken before the (last) loss must continue the first
    // ones, keys after it must be contiguous up to the newest record.
    std::vector<std::int64_t> beforeLoss, afterLoss;
    int losses = 0;
    for (int turn = 0; turn < 4; ++turn)
    {
        const auto taken = takeAll (follower, 3);
        if (taken.lost)
        {
            ++losses;
            afterLoss.clear();
        }
        auto& into = losses == 0 ? beforeLoss : afterLoss;
        into.insert (into.end(), taken.keys.begin(), taken.keys.end());
    }

    EXPECT_EQ (losses, 1);
    EXPECT_EQ (beforeLoss, keysFrom (c.readFirst, (int) beforeLoss.size()));
    ASSERT_FALSE (afterLoss.empty());
    EXPECT_LE ((int) afterLoss.size(), TinyRing::numSlots / 2);
    EXPECT_EQ (afterLoss, keysFrom (newest + 1 - (std::int64_t) afterLoss.size(), (int) afterLoss.size()));
}

INSTANTIATE_TEST_SUITE_P (Laps, FollowerLapTest,
                          ::testing::Values (LapCase { "OverwrittenAhead", 10, 20 },
                                             LapCase { "AWholeLapBehindLooksEmptyUntilTheNextRecords", 4, 16 },
                                             LapCase { "ManyLaps", 3, 16 * 7 + 5 },
                                             LapCase { "OneSlotOverwritten", 4, 12 },
                                             LapCase { "OneBatchLargerThanTheRing", 10, 16 + 5, 16 + 5 },
                                             LapCase { "OneBatchOfManyLaps", 3, 16 * 7 + 5, 16 * 7 + 5 },
                                             LapCase { "BatchesThatWrapPastSlotZero", 4, 16 * 3 + 2, 7 }),
                          [] (const ::testing::TestParamInfo<LapCase>& lap) { return std::string (lap.param.name); });

// The audio thread's batches: a reader that catches up after each batch takes everything, across
// many laps and past slot 0.
TEST (SequencedRingFollower, TakesEveryBatchInOrder)
{
    auto ring = std::make_unique<TinyRing>();
    KeyedWriter<TinyRing> writer (*ring);
    SequencedRingFollower<TinyRing> follower (*ring, 0);

    std::int64_t expected = 0;
    for (int batch : { 1, 7, 15, 9, 3, 15, 15, 2, 11 })
    {
        writer.writeBatch (batch);
        const auto taken = takeAll (follower);
        ASSERT_FALSE (taken.lost) << batch;
        ASSERT_EQ (taken.keys, keysFrom (expected, batch)) << batch;
        expected += batch;
    }
}

// A reader that takes while a batch is being written (on the writer's thread, between two
// records of the batch), ten records behind: a batch that fits the six free slots loses
// nothing; one that comes round to records not yet read must be reported as a loss. Never is a
// rewritten or half-written record handed over, and the reader ends with the newest records.
struct MidBatchCase
{
    const char* name;
    int batch;  // records in the batch
    int readAt; // the reader takes while this record of the batch is being written
    bool lapped;
};

class FollowerMidBatchTest : public ::testing::TestWithParam<MidBatchCase>
{
};

TEST_P (FollowerMidBatchTest, ReadsOnlyWholeRecordsAndReportsALap)
{
    const auto& c = GetParam();
    auto ring = std::make_unique<TinyRing>();
    KeyedWriter<TinyRing> writer (*ring);
    SequencedRingFollower<TinyRing> follower (*ring, 0);

    writer.write (6);
    ASSERT_EQ (takeAll (follower).keys, keysFrom (0, 6));
    writer.write (10); // keys 6 to 15 wait

    std::vector<Taken> takes;
    writer.writeBatch (c.batch, [&] (int i)
    {
        if (i == c.readAt)
            takes.push_back (takeAll (follower, 4));
    });
    for (int turn = 0; turn < 6; ++turn)
        takes.push_back (takeAll (follower, 4));

    // The records handed over, in stretches that a reported loss separates.
    std::vector<std::vector<std::int64_t>> stretches (1);
    for (const auto& taken : takes)
    {
        if (taken.lost)
            stretches.emplace_back();
        stretches.back().insert (stretches.back().end(), taken.keys.begin(), taken.keys.end());
    }

    const std::int64_t newest = 16 + c.batch - 1;
    std::int64_t previous = 5;
    for (const auto& stretch : stretches)
        for (size_t i = 0; i < stretch.size(); ++i)
        {
            ASSERT_GE (stretch[i], 0) << "a torn record was handed over";
            ASSERT_GT (stretch[i], previous);
            if (i > 0 || &stretch == &stretches.front())
            {
                ASSERT_EQ (stretch[i], previous + 1) << "a hole without a reported loss";
            }
            previous = stretch[i];
        }

    EXPECT_EQ (stretches.size() > 1, c.lapped) << stretches.size() - 1 << " losses";
    EXPECT_EQ (previous, newest);
    EXPECT_FALSE (stretches.back().empty());
}

INSTANTIATE_TEST_SUITE_P (Batches, FollowerMidBatchTest,
                          ::testing::Values (MidBatchCase { "BatchWithinTheFreeSlots", 6, 3, false },
                                             MidBatchCase { "LappedWhileTheBatchIsWritten", 12, 8, true },
                                             MidBatchCase { "LappedAtTheBatchsLastRecord", 12, 11, true },
                                             MidBatchCase { "TakenAtTheFirstRecordOfALargerBatch", 40, 0, true },
                                             MidBatchCase { "BatchOfTwoAndAHalfLaps", 40, 20, true }),
                          [] (const ::testing::TestParamInfo<MidBatchCase>& batch) { return std::string (batch.param.name); });

// Two readers that share a cursor split the records across many laps without a false loss
// (each finds the cursor moved by the other), and a lap of the shared cursor is still found.
TEST (SequencedRingFollower, FollowersSharingACursorSplitTheRecordsAndStillSeeALap)
{
    auto ring = std::make_unique<TinyRing>();
    KeyedWriter<TinyRing> writer (*ring);
    SequencedRingFollower<TinyRing> first (*ring, 1), second (*ring, 1);

    std::vector<std::int64_t> all;
    for (int turn = 0; turn < 40; ++turn) // 40 turns of 7 records: over 17 laps of the ring
    {
        writer.write (7);
        auto& reader = turn % 3 == 0 ? second : first;
        const auto a = takeAll (reader, 1 + turn % 5);
        const auto b = takeAll (&reader == &first ? second : first);
        ASSERT_FALSE (a.lost || b.lost) << "turn " << turn;
        all.insert (all.end(), a.keys.begin(), a.keys.end());
        all.insert (all.end(), b.keys.begin(), b.keys.end());
    }
    EXPECT_EQ (all, keysFrom (0, 40 * 7));

    writer.write (TinyRing::numSlots + 3);
    const auto lapped = takeAll (second);
    EXPECT_TRUE (lapped.lost);
    ASSERT_FALSE (lapped.keys.empty());
    EXPECT_EQ (lapped.keys.back(), 40 * 7 + TinyRing::numSlots + 2);
}

// A writer thread laps the follower all the time while it reads: every key returned is whole and
// follows the one before, unless a loss was reported in between.
void expectNoHoleOrTornRecordWithAFastWriter (const std::function<void (TinyRing&, std::uint32_t& key)>& writeSome)
{
    auto ring = std::make_unique<TinyRing>();
    SequencedRingFollower<TinyRing> follower (*ring, 0);
    std::atomic<bool> stop { false };

    std::thread writer ([&]
                        {
                            std::uint32_t key = 0;
                            while (! stop.load())
                                writeSome (*ring, key);
                        });

    int losses = 0, records = 0, torn = 0, broken = 0;
    std::int64_t previous = -1;
    Pair buffer[8];
    // Until enough records and at least one loss have been seen (the writer needs a moment to
    // start), within a generous bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while ((records < 200000 || losses == 0) && std::chrono::steady_clock::now() < deadline)
    {
        bool lost = false;
        const int n = follower.take (buffer, 8, lost);
        if (lost)
        {
            ++losses;
            previous = -1;
        }
        for (int i = 0; i < n; ++i)
        {
            if (buffer[i].right != -buffer[i].left)
            {
                ++torn;
                continue;
            }
            const auto key = (std::int64_t) buffer[i].left;
            if (previous >= 0 && key != ((previous + 1) & 0xfffff))
                ++broken;
            previous = key;
            ++records;
        }
    }
    stop.store (true);
    writer.join();

    EXPECT_EQ (torn, 0);
    EXPECT_EQ (broken, 0);
    EXPECT_GT (records, 0);
    EXPECT_GT (losses, 0) << "the writer should have lapped the follower at least once";
}

TEST (SequencedRingFollower, AFastWriterNeverGetsAHoleOrATornRecordThrough)
{
    expectNoHoleOrTornRecordWithAFastWriter ([] (TinyRing& ring, std::uint32_t& key)
    {
        ring.write ({ (float) (key & 0xfffff), -(float) (key & 0xfffff) });
        ++key;
    });
}

TEST (SequencedRingFollower, AFastBatchWriterNeverGetsAHoleOrATornRecordThrough)
{
    // Batches of 1 to 40 records: within the ring, past slot 0 and over more than two laps.
    expectNoHoleOrTornRecordWithAFastWriter ([] (TinyRing& ring, std::uint32_t& key)
    {
        const auto count = 1 + (int) ((key * 2654435761u) >> 27) % 40;
        ring.writeBatch (count, [first = key] (int i, Pair& values)
        {
            const auto k = (first + (std::uint32_t) i) & 0xfffff;
            values = { (float) k, -(float) k };
        });
        key += (std::uint32_t) count;
    });
}
} // namespace sequenced_ring_follower_test
