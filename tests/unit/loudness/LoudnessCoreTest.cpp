/*
 * Feeds synthetic programmes to the loudness core and compares its figures with known levels, and
 * the incremental gating helpers with full recomputations over the same values. The core tests
 * push blocks through process or feedByHops and read meter(), where loudness stays at minus
 * infinity until a window has filled. The gating tests drive IntegratedGateTracker and
 * LoudnessRangeTracker directly. Where they check against integratedLoudnessFullScan or
 * loudnessRangeFullSort, both sides must see the same history in the same order.
 */
#include <gtest/gtest.h>

#include "dsp/loudness/LoudnessCore.h"
#include "LoudnessTestSignals.h"

#include <cmath>
#include <limits>
#include <random>

namespace loudness_core_test
{
using loudness_test::Core;
using loudness_test::Programme;

constexpr double negInf = -std::numeric_limits<double>::infinity();

// Feeds the frames from start up to, but not including, end; a negative end means the whole
// programme. The last block is cut short to fit: 48000 frames in blocks of 512 make 93 full blocks
// and one of 384. Splitting a programme over several calls continues the same measurement, since
// the core keeps its state.
void feedCore (Core& core, const Programme& p, int blockSize, int from = 0, int to = -1)
{
    if (to < 0)
        to = p.frames();
    for (int start = from; start < to; start += blockSize)
        core.process (p.left.data() + start, p.right.data() + start, std::min (blockSize, to - start));
}

// The frame counts at which each window is first full: 0.4 s and 3 s at the given rate, so 0.4 *
// 44100 = 17640 and 3 * 44100 = 132300.
struct WindowCase { double rate; int momentaryFirst; int shortTermFirst; };
class CoreWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P (CoreWindows, FirstValuesAppearWhenTheWindowsAreFull)
{
    const auto c = GetParam();
    Programme p;
    p.sampleRate = c.rate;
    p.appendSine ((c.shortTermFirst + 10) / c.rate, 997.0, -20.0, -20.0);

    Core core (c.rate);
    // The block size equals the length of the range, so this is one call that ends a single frame
    // before the window is full.
    feedCore (core, p, c.momentaryFirst - 1, 0, c.momentaryFirst - 1);
    EXPECT_EQ (core.meter().momentaryLoudness, negInf);
    // Index momentaryFirst - 1 is the frame that completes the window. The next feed therefore
    // starts at index momentaryFirst, and no frame is skipped or measured twice.
    core.process (&p.left[(size_t) c.momentaryFirst - 1], &p.right[(size_t) c.momentaryFirst - 1], 1);
    EXPECT_NEAR (core.meter().momentaryLoudness, -20.0, 0.1);

    feedCore (core, p, 4096, c.momentaryFirst, c.shortTermFirst - 1);
    EXPECT_EQ (core.meter().shortTermLoudness, negInf);
    core.process (&p.left[(size_t) c.shortTermFirst - 1], &p.right[(size_t) c.shortTermFirst - 1], 1);
    EXPECT_NEAR (core.meter().shortTermLoudness, -20.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P (Rates, CoreWindows, ::testing::Values (WindowCase { 48000.0, 19200, 144000 },
                                                                  WindowCase { 44100.0, 17640, 132300 }));

TEST (LoudnessCore, OneBlockOrBlocksOf512GiveTheSameResults)
{
    Programme p;
    p.appendPinkNoise (4.0, -20.0, 3);
    Core whole (48000.0), pieces (48000.0);
    feedCore (whole, p, 19200);
    // A 100 ms hop is 4800 frames, which 512 does not divide, so these blocks straddle hop
    // borders, while a block of 19200 covers exactly four hops.
    feedCore (pieces, p, 512);
    EXPECT_NEAR (whole.meter().momentaryLoudness, pieces.meter().momentaryLoudness, 1e-9);
    EXPECT_NEAR (whole.meter().shortTermLoudness, pieces.meter().shortTermLoudness, 1e-9);
    EXPECT_NEAR (whole.meter().integrated.integratedLoudness, pieces.meter().integrated.integratedLoudness, 1e-9);
}

TEST (LoudnessCore, FullScaleSineReadsZeroInBothChannelsAndMinus3InOne)
{
    Programme both, one;
    both.appendSine (4.0, 997.0, 0.0, 0.0);
    // At -300 dB the right channel adds practically nothing. Half the power of the two-channel
    // case remains, and 10 * log10 (0.5) is -3.01.
    one.appendSine (4.0, 997.0, 0.0, -300.0);
    Core a (48000.0), b (48000.0);

    feedCore (a, both, 512, 0, 48000);
    feedCore (b, one, 512, 0, 48000);
    EXPECT_NEAR (a.meter().momentaryLoudness, 0.0, 0.02);
    EXPECT_NEAR (b.meter().momentaryLoudness, -3.01, 0.02);

    feedCore (a, both, 512, 48000, both.frames());
    feedCore (b, one, 512, 48000, one.frames());
    EXPECT_NEAR (a.meter().shortTermLoudness, 0.0, 0.02);
    EXPECT_NEAR (b.meter().shortTermLoudness, -3.01, 0.02);
    EXPECT_NEAR (b.meter().integrated.integratedLoudness, -3.01, 0.02);
}

TEST (LoudnessCore, ResetRestartsEveryFigureButKeepsTheTruePeakHistory)
{
    Programme p;
    p.appendSine (4.0, 997.0, -10.0, -10.0);
    p.appendSine (4.0, 997.0, -30.0, -30.0);
    Core core (48000.0);
    feedCore (core, p, 512, 0, 4 * 48000);
    core.truePeak (p.left.data(), p.right.data(), 512);
    const double historyValue = core.meter().truePeakHistory[6 * 46 + 22];
    // Without a nonzero value here, the comparison after the reset would also pass on a history
    // that had been cleared.
    EXPECT_NE (historyValue, 0.0);

    core.pd->plugin.resetImpl();
    EXPECT_EQ (core.meter().momentaryLoudness, negInf);
    EXPECT_EQ (core.meter().integrated.integratedLoudness, negInf);
    EXPECT_EQ (core.meter().loudnessRange, 0.0);
    EXPECT_EQ (core.meter().truePeakHistory[6 * 46 + 22], historyValue);

    feedCore (core, p, 512, 4 * 48000, p.frames());
    // Blocks left over from the loud part would show: the mean of equal parts at -10 and -30 is
    // about -13, its relative gate of about -23 drops the quiet blocks, and the result would stay
    // near -10.
    EXPECT_NEAR (core.meter().integrated.integratedLoudness, -30.0, 0.1);
}

TEST (LoudnessCore, NonFiniteSamplesDoNotSilenceTheMeter)
{
    Programme p;
    p.appendSine (5.0, 997.0, -20.0, -20.0);
    p.left[1000] = std::numeric_limits<float>::quiet_NaN();
    p.right[5000] = std::numeric_limits<float>::infinity();
    Core core (48000.0);
    feedCore (core, p, 512);
    EXPECT_NEAR (core.meter().momentaryLoudness, -20.0, 0.1);
    EXPECT_NEAR (core.meter().shortTermLoudness, -20.0, 0.1);
    EXPECT_NEAR (core.meter().integrated.integratedLoudness, -20.0, 0.1);
}

TEST (LoudnessCore, ZeroLengthBlockChangesNothing)
{
    Core core (48000.0);
    double none = 0.0;
    core.process (&none, &none, 0);
    EXPECT_EQ (core.meter().momentaryLoudness, negInf);
    EXPECT_EQ (core.meter().momentaryPending, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Gating and loudness range

TEST (LoudnessGating, BlockedSumAddsRunsOf1024OnTheirOwn)
{
    std::vector<double> x (1025);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 1.0 / (double) (i + 3);
    double head = 0.0;
    for (int i = 0; i < 1024; ++i)
        head += x[(size_t) i];
    // The second run holds a single value, so its subtotal is x[1024] itself. The comparison is
    // exact because the order of additions decides the rounding.
    EXPECT_EQ (blockedSum (x.data(), 1025), head + x[1024]);
    EXPECT_EQ (blockedSum (x.data(), 0), 0.0);

    BlockedRunningSum running;
    std::mt19937 rng (5);
    std::uniform_real_distribution<double> d (0.0, 1e-3);
    std::vector<double> values;
    for (int i = 0; i < 5000; ++i)
    {
        values.push_back (d (rng));
        running.add (values.back());
        // Index i means i + 1 values, so 1023 and 2047 test runs that are just complete, and 1024
        // and 2048 the first value of the next run.
        if (i % 97 == 0 || i == 1023 || i == 1024 || i == 2047 || i == 2048)
        {
            ASSERT_EQ (running.value(), blockedSum (values.data(), (int) values.size())) << i;
        }
    }
}

TEST (LoudnessGating, AbsoluteGatesAtMinus70)
{
    // A block at exactly -70 LUFS does not count for the integrated loudness ...
    IntegratedGateTracker gate;
    // This inverts loudness = 10 * log10 (power) - 0.691, so the power and the loudness passed to
    // add describe the same block.
    gate.add (std::pow (10.0, (-70.0 + 0.691) / 10.0), -70.0);
    double result = 0.0;
    // The relative gate is set to -80, below the absolute one, so only the absolute gate can
    // refuse the block.
    EXPECT_FALSE (gate.evaluate (-80.0, result));
    double powers[] = { 1.0 }, loud[] = { -70.0 };
    EXPECT_FALSE (integratedLoudnessFullScan (powers, loud, 1, -80.0, result));

    // ... while a short-term value of exactly -70 LUFS passes the loudness range's gate.
    LoudnessRangeTracker range;
    range.add (-70.0);
    range.add (-69.0);
    EXPECT_EQ (range.gatedCount(), 2);
    const double values[] = { -70.0, -69.0 };
    // If -70 were dropped, one value would remain and the range would be 0 instead of 1.
    EXPECT_DOUBLE_EQ (loudnessRangeFullSort (values, 2), 1.0);
    EXPECT_DOUBLE_EQ (range.range(), 1.0);
}

TEST (LoudnessGating, RelativeGateBelowMinus70StillLeavesQuietBlocksOut)
{
    // Every block between -75 and -65: the relative gate lies below -70, yet blocks at or
    // below -70 stay out.
    Programme p;
    p.appendSine (3.0, 997.0, -65.0, -65.0);
    p.appendSine (3.0, 997.0, -74.0, -74.0);
    Core core (48000.0);
    core.feedByHops (p.left.data(), p.right.data(), 0, p.frames());
    auto& rec = core.meter().integrated;
    // The louder half puts the gate near -75, so the blocks at -74 would pass it. Only the
    // absolute gate keeps them out.
    EXPECT_LT (rec.relativeGate, -70.0);
    ASSERT_EQ (core.blockPowers.size(), 57u); // 6 s of 100 ms hops, the first three fill the window
    double reference = 0.0;
    ASSERT_TRUE (integratedLoudnessFullScan (core.blockPowers.data(), core.blockLoudness.data(),
                                             (int) core.blockPowers.size(), rec.relativeGate, reference));
    EXPECT_NEAR (rec.integratedLoudness, reference, 1e-9);
    // With the -74 half let in, the mean power would fall to about 0.56 of the louder half's, and
    // the result to about -67.5.
    EXPECT_NEAR (rec.integratedLoudness, -65.0, 0.2);
}

TEST (LoudnessGating, RangeRoundsPercentileIndicesHalfAwayFromZero)
{
    // Eleven values past both gates: lo = 2.0 stays 2, hi = 10.5 becomes 11, so the range is
    // the largest minus the second smallest.
    const double values[] = { -20.0, -21.0, -22.0, -23.0, -24.0, -25.0, -26.0, -27.0, -28.0, -29.0, -30.0 };
    LoudnessRangeTracker range;
    for (double v : values)
        range.add (v);
    EXPECT_DOUBLE_EQ (loudnessRangeFullSort (values, 11), -20.0 - -29.0);
    EXPECT_DOUBLE_EQ (range.range(), -20.0 - -29.0);

    LoudnessRangeTracker one;
    one.add (-23.0);
    // With one value both percentiles fall on the same entry, so their difference is exactly 0.
    EXPECT_EQ (one.range(), 0.0);
    LoudnessRangeTracker none;
    none.add (-80.0);
    // Neither -80 nor NaN may enter the tracker's gated values; an empty set reads 0.
    none.add (std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (none.range(), 0.0);
}

TEST (LoudnessGating, IncrementalResultsEqualTheFullRecomputation)
{
    // Long random programmes of short-term values and blocks, with repeats and values around
    // both gates; compared after every new value (range: exactly).
    for (uint32_t seed : { 1u, 2u, 3u })
    {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<double> level (-90.0, -5.0);
        std::uniform_int_distribution<int> pick (0, 9);

        LoudnessRangeTracker range;
        IntegratedGateTracker integrated;
        std::vector<double> history, powers, loudness;
        // Starting at plus infinity keeps every block out until the first one above -70 gives a
        // real gate.
        double gatedSum = 0.0, gatedCount = 0.0, relativeGate = std::numeric_limits<double>::infinity();

        for (int i = 0; i < 6000; ++i)
        {
            double v = level (rng);
            const int k = pick (rng);
            // Of the ten picks, 0 repeats an earlier value, 1 lands exactly on the absolute gate
            // and 2 rounds to a whole number, which makes further ties likely. The others, and a 0
            // while the history is empty, keep the random level.
            if (k == 0 && ! history.empty())
                v = history[(size_t) (rng() % history.size())];
            else if (k == 1)
                v = -70.0;
            else if (k == 2)
                v = std::round (v);

            history.push_back (v);
            range.add (v);
            // A full recomputation goes through the whole history, so it runs at every seventh
            // value and at each of the last 99.
            if (i % 7 == 0 || i > 5900)
            {
                ASSERT_EQ (range.range(), loudnessRangeFullSort (history.data(), (int) history.size())) << seed << " " << i;
            }

            const double power = std::pow (10.0, (v + 0.691) / 10.0);
            powers.push_back (power);
            loudness.push_back (v);
            if (v > -70.0)
            {
                gatedSum += power;
                gatedCount += 1.0;
                // The gate lies 10 below the loudness of the mean power of all blocks above -70.
                // It is worked out here because evaluate takes it as an argument.
                relativeGate = 10.0 * std::log10 (gatedSum / gatedCount) - 0.691 - 10.0;
            }
            integrated.add (power, v);
            if (i % 7 == 0 || i > 5900)
            {
                double a = 0.0, b = 0.0;
                const bool okA = integrated.evaluate (relativeGate, a);
                const bool okB = integratedLoudnessFullScan (powers.data(), loudness.data(), (int) powers.size(), relativeGate, b);
                ASSERT_EQ (okA, okB);
                if (okA)
                {
                    // The two ways of summing may round differently, hence a tolerance here but
                    // none for the range.
                    ASSERT_NEAR (a, b, 1e-9);
                }
            }
        }
    }
}

TEST (LoudnessGating, CoreRangeEqualsTheFullSortOverItsHistory)
{
    Programme p;
    // The levels cycle through -15, -18, -21, -24 and -27, which gives the short-term values a
    // real spread.
    for (int i = 0; i < 12; ++i)
        p.appendPinkNoise (2.0, -15.0 - 3.0 * (i % 5), 10u + (uint32_t) i);
    Core core (48000.0);
    // Each pass feeds one 100 ms hop, so the range is compared after every new short-term value,
    // and on an empty history before the first.
    for (int start = 0; start < p.frames(); start += 4800)
    {
        core.feedByHops (p.left.data(), p.right.data(), start, std::min (start + 4800, p.frames()));
        const auto& h = core.shortTermValues;
        ASSERT_EQ (core.meter().loudnessRange, loudnessRangeFullSort (h.data(), (int) h.size()));
    }
    EXPECT_EQ (core.shortTermValues.size(), 240u - 29u); // 24 s of hops, the first 29 fill the window
    // This rules out a run in which both sides agreed only because they were 0.
    EXPECT_GT (core.meter().loudnessRange, 3.0);
}
} // namespace loudness_core_test
