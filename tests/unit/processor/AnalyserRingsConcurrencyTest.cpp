#include <gtest/gtest.h>

#include "processor/rings/AnalyserRings.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

namespace analyser_rings_concurrency_test
{
// One writer and three readers, each on its own cursor, on every kind of analyser ring at
// once. Every record is built from one counter, so a record mixed from two writes shows up as
// fields that disagree. Meant to run under ThreadSanitizer as well as in the normal suite.
float keyValue (std::uint32_t k) { return (float) (k & 0xfffffu); }

void fill (RingPayloads::StereoPair::Values& v, std::uint32_t k)
{
    v.left = keyValue (k);
    v.right = -v.left;
}

void fill (RingPayloads::MeterFrame::Values& v, std::uint32_t k)
{
    const auto f = keyValue (k);
    v = { f, -f, 2.0f * f, -2.0f * f, f + 1.0f, f + 2.0f };
}

void fill (RingPayloads::WaveformFrame::Values& v, std::uint32_t k)
{
    fill (static_cast<RingPayloads::MeterFrame::Values&> (v), k);
    v.sampleIndex = k;
}

// Returns the record's key, or -1 for a record whose fields come from different writes.
std::int64_t keyOf (const RingPayloads::StereoPair::Values& v)
{
    return v.right == -v.left ? (std::int64_t) v.left : -1;
}

std::int64_t keyOf (const RingPayloads::MeterFrame::Values& v)
{
    const auto f = v.inputLeft;
    const bool whole = v.inputRight == -f && v.outputLeft == 2.0f * f && v.outputRight == -2.0f * f
                       && v.gainA == f + 1.0f && v.gainB == f + 2.0f;
    return whole ? (std::int64_t) f : -1;
}

std::int64_t keyOf (const RingPayloads::WaveformFrame::Values& v)
{
    const auto key = keyOf (static_cast<const RingPayloads::MeterFrame::Values&> (v));
    return key >= 0 && (float) key == keyValue ((std::uint32_t) v.sampleIndex) ? key : -1;
}

template <typename Ring>
std::unique_ptr<Ring> makeRing()
{
    if constexpr (std::is_same_v<Ring, StereoSampleRing>)
        return std::make_unique<Ring> (3);
    else
        return std::make_unique<Ring>();
}

template <typename Ring>
class RingConcurrency : public ::testing::Test
{
};

// The processor's rings, and rings of their payloads so small that the writer laps the readers
// all the time and often rewrites the very slot a reader is in.
template <typename Payload>
using TinyRing = SequencedRing<Payload, 16, 3>;

using RingTypes = ::testing::Types<MeterSampleRing, WaveformSampleRing, StereoSampleRing, SharedVisualization::SharedFFTBuffer,
                                   TinyRing<RingPayloads::MeterFrame>, TinyRing<RingPayloads::WaveformFrame>,
                                   TinyRing<RingPayloads::StereoPair>>;
TYPED_TEST_SUITE (RingConcurrency, RingTypes);

TYPED_TEST (RingConcurrency, OneWriterThreeReadersSeeOnlyWholeRecords)
{
    using Ring = TypeParam;
    using Values = typename Ring::Values;

    auto ring = makeRing<Ring>();
    ASSERT_GE (ring->getNumReadCursors(), 3);

    // At least two laps of the ring, and on until every reader has taken records while the
    // writer was busy, so readers are overtaken mid-read as well.
    const auto minimum = (std::uint32_t) std::max (2 * Ring::numSlots + 1000, 150000);
    const auto cap = minimum + 200000u;
    std::atomic<bool> writing { true };
    std::array<std::atomic<std::uint64_t>, 3> taken {};
    std::array<std::uint64_t, 3> broken {};

    auto reader = [&] (int cursor)
    {
        auto consume = [&] (const Values& v)
        {
            if (keyOf (v) < 0)
                ++broken[(size_t) cursor];

            taken[(size_t) cursor].fetch_add (1, std::memory_order_relaxed);
        };

        // The three readers take different bites so they sit at different places in the ring.
        const int bite = 256 << cursor;

        // A reader with nothing to take lets the others run, as the displays' timers do; on a
        // machine with fewer cores than threads a spinning reader could starve another.
        while (writing.load())
            if (ring->drain (cursor, bite, consume) == 0)
                std::this_thread::yield();

        ring->drain (cursor, -1, consume);
    };

    std::vector<std::thread> readers;

    for (int cursor = 0; cursor < 3; ++cursor)
        readers.emplace_back (reader, cursor);

    std::uint32_t written = 0;

    std::thread writer ([&]
    {
        auto everyReaderBusy = [&]
        {
            for (auto& t : taken)
                if (t.load (std::memory_order_relaxed) < 1000)
                    return false;
            return true;
        };

        Values v {};

        while (written < cap && (written < minimum || ! everyReaderBusy()))
        {
            fill (v, written++);
            ring->write (v);

            // A breath once a lap; without it the writer rewrites a tiny ring faster than a
            // reader can copy one record, and no record is ever whole when read. Past the
            // minimum the writer slows down until every reader has had its share, however few
            // cores the readers have to share.
            if (written >= minimum)
                std::this_thread::sleep_for (std::chrono::microseconds (20));
            else if ((written & (std::uint32_t) (Ring::numSlots - 1)) == 0)
                std::this_thread::yield();
        }

        writing = false;
    });

    writer.join();

    for (auto& t : readers)
        t.join();

    EXPECT_LT (written, cap) << "readers never kept up with the writer";

    for (int cursor = 0; cursor < 3; ++cursor)
    {
        SCOPED_TRACE (cursor);
        EXPECT_EQ (broken[(size_t) cursor], 0u);
        EXPECT_EQ (ring->getNumAvailable (cursor), 0);
    }

    // Every drained cursor stands at the write index: the next record is the one each takes.
    Values next {};
    fill (next, written);
    ring->write (next);

    for (int cursor = 0; cursor < 3; ++cursor)
    {
        std::vector<std::int64_t> keys;
        ring->drain (cursor, -1, [&] (const Values& v) { keys.push_back (keyOf (v)); });
        EXPECT_EQ (keys, std::vector<std::int64_t> { (std::int64_t) keyValue (written) }) << "cursor " << cursor;
    }

    // Cursors that nobody read from were not moved by the readers.
    if (ring->getNumReadCursors() > 3)
    {
        EXPECT_EQ (ring->getNumAvailable (3), (int) ((written + 1) % (std::uint32_t) Ring::numSlots));
    }
}
} // namespace analyser_rings_concurrency_test
