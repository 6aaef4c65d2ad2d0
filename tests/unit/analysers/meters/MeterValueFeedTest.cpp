// The meter card's and row's values: the engine slot copy and the meter ring fallback.
#include "processor/rings/MeterSampleRing.h"
#include "ui/analysers/meters/MeterValueFeed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace meter_value_feed_test
{
using MeterValueFeed::DisplayValues;

// Both gains are fixed at 1, so records differ in their four sample levels alone.
MeterSampleRing::Values frame (float inL, float inR, float outL, float outR)
{
    MeterSampleRing::Values v;
    v.inputLeft = inL;
    v.inputRight = inR;
    v.outputLeft = outL;
    v.outputRight = outR;
    v.gainA = v.gainB = 1.0f;
    return v;
}

// The expected value for a positive gain. Zero would give minus infinity, so silent cases use -100
// directly.
float db (float gain) { return 20.0f * std::log10 (gain); }

TEST (MeterValueFeed, StartsSilentAndCopiesASlotWithEachAverageTwice)
{
    // The first twelve values are levels and start at -100; the rest start at 0.
    const auto start = MeterValueFeed::initialValues();
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_FLOAT_EQ (start[i], i < 12 ? -100.0f : 0.0f) << i;

    // Each slot element gets its own number, so its destinations can be traced: 3 and 4 appear at
    // 2 and 3 and again at 4 and 5. Every four slot values become six display values.
    MeterValueFeed::SlotValues slot;
    for (size_t i = 0; i < slot.size(); ++i)
        slot[i] = (float) i + 1.0f;

    auto values = start;
    MeterValueFeed::copySlot (values, slot);
    const DisplayValues expected { 1, 2, 3, 4, 3, 4, 5, 6, 7, 8, 7, 8, 9, 10, 11, 12, 11, 12 };
    EXPECT_EQ (values, expected);
}

TEST (MeterValueFeed, SamplesBecomeDecibelsWithSilenceAndNaNAtTheFloor)
{
    // The sign is dropped before conversion, 1e-7 would be -140 dB and is held at -100, and 2.0
    // gives about +6 dB because there is no ceiling at 0.
    const struct { float sample, expected; } cases[] {
        { 1.0f, 0.0f }, { -0.5f, db (0.5f) }, { 0.0f, -100.0f }, { std::numeric_limits<float>::quiet_NaN(), -100.0f },
        { 1.0e-7f, -100.0f }, { 2.0f, db (2.0f) },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (MeterValueFeed::sampleToDb (c.sample), c.expected, 1e-4f) << c.sample;
}

TEST (MeterValueFeed, AFallbackTickTakesAtMost1024RecordsAndShowsOnlyThoseRecordsPeaks)
{
    auto ring = std::make_unique<MeterSampleRing>();
    const int cursor = 0;

    // 3,000 records; each tick's share has its own loudest record.
    for (int i = 0; i < 3000; ++i)
    {
        // Records 10, 1500 and 2999 fall into the first, second and third tick, whose shares begin
        // at 0, 1024 and 2048.
        const float loud = i == 10 ? 0.5f : (i == 1500 ? 0.25f : (i == 2999 ? 0.125f : 0.01f));
        ring->write (frame (loud, loud * 0.5f, loud, 0.0f));
    }

    auto values = MeterValueFeed::initialValues();
    values[2] = -20.0f; // an RMS value from an earlier engine pass stays
    values[14] = 1.5f;

    // The third tick gets the remaining 3000 - 2048 = 952. The fourth finds nothing, and its peaks
    // drop to the floor instead of holding the last ones.
    const int expectedTaken[] { 1024, 1024, 952, 0 };
    const float expectedPeak[] { db (0.5f), db (0.25f), db (0.125f), -100.0f };

    for (int tick = 0; tick < 4; ++tick)
    {
        EXPECT_EQ (MeterValueFeed::drainRing (*ring, cursor, values), expectedTaken[tick]) << tick;
        EXPECT_NEAR (values[0], expectedPeak[tick], 1e-3f) << tick;
        EXPECT_NEAR (values[6], expectedPeak[tick], 1e-3f) << tick;
        // The right input is half the left, about 6 dB lower, except on the empty tick, where both
        // rest at -100.
        EXPECT_NEAR (values[1], expectedPeak[tick] == -100.0f ? -100.0f : expectedPeak[tick] + db (0.5f), 1e-3f) << tick;
        EXPECT_FLOAT_EQ (values[7], -100.0f) << "silent right output channel";
        EXPECT_FLOAT_EQ (values[2], -20.0f);
        EXPECT_FLOAT_EQ (values[14], 1.5f);
    }

    EXPECT_EQ (ring->getNumAvailable (1), 3000) << "other cursors are left alone";
}

TEST (MeterValueFeed, ARecordBeingWrittenCostsAnAttemptWithoutMovingTheCursor)
{
    auto ring = std::make_unique<MeterSampleRing>();
    for (int i = 0; i < 4; ++i)
        ring->write (frame (0.5f, 0.5f, 0.5f, 0.5f));

    // The writer is inside slot 1.
    auto& sequence = ring->slots[1].sequence;
    // One increment puts the sequence into its mid-write state; the second one below completes the
    // write.
    sequence.fetch_add (1);

    auto values = MeterValueFeed::initialValues();
    EXPECT_EQ (MeterValueFeed::drainRing (*ring, 0, values), 1) << "slot 0 read; slot 1 stays torn for the other three attempts";
    // The cursor still points at the torn record. Moving past it would lose that record.
    EXPECT_EQ (ring->readIndex[0].load(), 1);
    EXPECT_NEAR (values[0], db (0.5f), 1e-4f);

    sequence.fetch_add (1);
    // Records 1 to 3 are left, since the first drain consumed record 0.
    EXPECT_EQ (MeterValueFeed::drainRing (*ring, 0, values), 3) << "the record is read once it is complete";

    EXPECT_EQ (MeterValueFeed::drainRing (*ring, 99, values), 0) << "an invalid cursor reads nothing";
}
} // namespace meter_value_feed_test
