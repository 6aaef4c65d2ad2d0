#include <gtest/gtest.h>

#include "processor/rings/SequencedRingFollower.h"
#include "processor/rings/SharedFFTBuffer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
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

    writer.write (c.lag);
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
                                             LapCase { "OneSlotOverwritten", 4, 12 }),
                          [] (const ::testing::TestParamInfo<LapCase>& lap) { return std::string (lap.param.name); });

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

TEST (SequencedRingFollower, AFastWriterNeverGetsAHoleOrATornRecordThrough)
{
    // A 16-slot ring that a writer thread laps all the time while the follower reads: every
    // key returned is whole and follows the one before, unless a loss was reported in between.
    auto ring = std::make_unique<TinyRing>();
    SequencedRingFollower<TinyRing> follower (*ring, 0);
    std::atomic<bool> stop { false };

    std::thread writer ([&]
                        {
                            std::uint32_t key = 0;
                            while (! stop.load())
                            {
                                ring->write ({ (float) (key & 0xfffff), -(float) (key & 0xfffff) });
                                ++key;
                            }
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
} // namespace sequenced_ring_follower_test
