/*
 * Checks stereo meter readings at two stages: statistics over a sliding window, and the smoothing
 * of the value shown. CorrelationStatistics and BalanceStatistics take pairs through add, and
 * target() reads the newest 512 or 256 of them. SmoothedMeterValue moves towards such a target,
 * but only if markNewSamples came before update. Silence has to read as an exact zero, so those
 * checks after a signal allow no tolerance. The long run at the end joins both stages.
 */
#include "ui/analysers/stereo/StereoFieldStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace stereo_field_statistics_test
{
using namespace SharedMetering;

// One table row: a generator for each channel, called with the sample index, and the two readings
// expected. Balance goes from -1 for left only to 1 for right only. A silent channel has to give
// correlation 0, where a plain quotient would be 0 / 0.
struct Signal
{
    const char* name;
    float (*left) (int);
    float (*right) (int);
    float correlation;
    float balance;
};

float tone (int i) { return std::sin (0.05f * (float) i); }
float inverted (int i) { return -tone (i); }
float zero (int) { return 0.0f; }

TEST (StereoFieldStatistics, TargetsForTypicalSignals)
{
    const Signal signals[] = {
        { "identical", tone, tone, 1.0f, 0.0f },
        { "inverted", tone, inverted, -1.0f, 0.0f },
        { "left only", tone, zero, 0.0f, -1.0f },
        { "right only", zero, tone, 0.0f, 1.0f },
        { "silence", zero, zero, 0.0f, 0.0f },
    };

    for (const auto& s : signals)
    {
        CorrelationStatistics correlation;
        BalanceStatistics balance;
        for (int i = 0; i < 2000; ++i)
        {
            correlation.add (s.left (i), s.right (i));
            balance.add (s.left (i), s.right (i));
        }
        EXPECT_NEAR (correlation.target(), s.correlation, 1e-5f) << s.name;
        EXPECT_NEAR (balance.target(), s.balance, 1e-5f) << s.name;
    }
}

TEST (StereoFieldStatistics, SilenceAfterSignalReadsZeroOnceTheWindowIsFull)
{
    CorrelationStatistics correlation;
    BalanceStatistics balance;
    for (int i = 0; i < 700; ++i)
    {
        correlation.add (tone (i), tone (i));
        balance.add (tone (i), 0.2f * tone (i));
    }
    // 255 silent pairs leave one old pair, tone (699), in the balance window, and on its own it
    // still reads far left; the 256th pushes it out. Correlation turns in the same way between 511
    // and 512.
    for (int i = 0; i < 255; ++i)
        balance.add (0.0f, 0.0f);
    EXPECT_LT (balance.target(), -0.5f);
    balance.add (0.0f, 0.0f);
    EXPECT_EQ (balance.target(), 0.0f);

    for (int i = 0; i < 511; ++i)
        correlation.add (0.0f, 0.0f);
    EXPECT_GT (correlation.target(), 0.99f);
    correlation.add (0.0f, 0.0f);
    EXPECT_EQ (correlation.target(), 0.0f);
}

TEST (StereoFieldStatistics, NonFiniteSampleCountsAsZeroInItsChannelOnly)
{
    const auto inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (auto bad : { inf, -inf, nan })
    {
        CorrelationStatistics dirty, clean;
        BalanceStatistics dirtyBalance, cleanBalance;
        for (int i = 0; i < 600; ++i)
        {
            // One channel is spoilt at every seventh index while its partner stays valid. The
            // clean twin gets 0 there, so the exact match below needs the bad sample alone to
            // become 0 and its partner still to count.
            const auto spoil = i % 7 == 0;
            dirty.add (spoil ? bad : tone (i), 0.5f * tone (i));
            clean.add (spoil ? 0.0f : tone (i), 0.5f * tone (i));
            dirtyBalance.add (0.3f, spoil ? bad : 0.6f);
            cleanBalance.add (0.3f, spoil ? 0.0f : 0.6f);
        }
        EXPECT_EQ (dirty.target(), clean.target());
        EXPECT_EQ (dirtyBalance.target(), cleanBalance.target());
        EXPECT_TRUE (std::isfinite (dirty.target()));
    }
}

TEST (SmoothedMeterValue, LargeJumpUsesShortTimeConstant)
{
    SmoothedMeterValue value (SmoothedMeterValue::Kind::correlation);
    value.markNewSamples();
    value.update (0.0f, 1000.0);
    EXPECT_EQ (value.getValue(), 0.0f);

    value.markNewSamples();
    value.update (1.0f, 1033.0);
    // 33 ms have passed and the gap of 1 takes the short constant of 28 ms, which gives about
    // 0.692.
    EXPECT_NEAR (value.getValue(), 1.0f - std::exp (-33.0f / 28.0f), 1e-6f);
    EXPECT_NEAR (value.getValue(), 0.69f, 0.01f);

    EXPECT_FLOAT_EQ (SmoothedMeterValue::timeConstantMs (SmoothedMeterValue::Kind::correlation, 0.0f), 260.0f);
    // The sign of the gap does not matter, and 144 is halfway between the slow 260 and the fast
    // 28.
    EXPECT_FLOAT_EQ (SmoothedMeterValue::timeConstantMs (SmoothedMeterValue::Kind::correlation, -0.25f), 144.0f);
    EXPECT_FLOAT_EQ (SmoothedMeterValue::timeConstantMs (SmoothedMeterValue::Kind::balance, 0.0f), 210.0f);
    EXPECT_FLOAT_EQ (SmoothedMeterValue::timeConstantMs (SmoothedMeterValue::Kind::balance, 0.7f), 18.0f);
}

TEST (SmoothedMeterValue, MovesOnlyAfterNewSamplesWithLimitedSteps)
{
    SmoothedMeterValue value (SmoothedMeterValue::Kind::balance);
    value.update (1.0f, 500.0);
    EXPECT_EQ (value.getValue(), 0.0f);
    EXPECT_EQ (value.getLastUpdateMs(), 0.0);

    // The first step counts as 16 ms.
    value.markNewSamples();
    value.update (1.0f, 500.0);
    EXPECT_NEAR (value.getValue(), 1.0f - std::exp (-16.0f / 18.0f), 1e-6f);

    // No decay without samples, however long the wait.
    const auto held = value.getValue();
    value.update (0.0f, 90000.0);
    EXPECT_EQ (value.getValue(), held);

    // A long pause counts as 100 ms; a tiny difference snaps.
    value.markNewSamples();
    // An update without new samples leaves the clock alone, so time still runs from 500: 9500 ms,
    // cut to 100. Even so the value lands near -0.994, not at -1.
    value.update (-1.0f, 10000.0);
    const auto diff = -1.0f - held;
    EXPECT_NEAR (value.getValue(), held + diff * (1.0f - std::exp (-100.0f / 18.0f)), 1e-5f);

    SmoothedMeterValue snap (SmoothedMeterValue::Kind::correlation);
    snap.markNewSamples();
    snap.update (0.00005f, 10.0);
    EXPECT_EQ (snap.getValue(), 0.00005f);
}

// Long runs used to leave rounding residue in the incremental sums, enough to read silence
// as full correlation; the sums are summed afresh whenever the ring wraps.
TEST (StereoFieldStatistics, SlowHundredMillionPairsThenSilenceReadExactlyZero)
{
    CorrelationStatistics correlation;
    BalanceStatistics balance;
    // The fixed seed makes the run repeatable.
    std::mt19937 random (23);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);

    for (int i = 0; i < 100000000; ++i)
    {
        const auto l = value (random), r = 0.5f * l + 0.5f * value (random);
        correlation.add (l, r);
        balance.add (l, r);
    }
    // 512 silent pairs replace the whole correlation window and go round the balance window twice.
    for (int i = 0; i < 512; ++i)
    {
        correlation.add (0.0f, 0.0f);
        balance.add (0.0f, 0.0f);
    }

    EXPECT_EQ (correlation.target(), 0.0f);
    EXPECT_EQ (balance.target(), 0.0f);
    // The three sums are checked themselves, so that a zero reading cannot come from target()
    // hiding a small residue.
    for (std::size_t q = 0; q < 3; ++q)
        EXPECT_EQ (correlation.sums().sum (q), 0.0);

    SmoothedMeterValue shown (SmoothedMeterValue::Kind::correlation);
    for (int tick = 0; tick < 200; ++tick)
    {
        shown.markNewSamples();
        shown.update (correlation.target(), 16.0 * (tick + 1));
    }
    EXPECT_EQ (shown.getValue(), 0.0f);
}
} // namespace stereo_field_statistics_test
