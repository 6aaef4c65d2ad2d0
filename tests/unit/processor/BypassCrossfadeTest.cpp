#include <gtest/gtest.h>

#include "ProcessorTestSupport.h"

namespace bypass_crossfade_test
{
using mendora::test::OfflineProcessor;

struct DelayCase
{
    int latency;
    int blockSize;
};

class BypassDelay : public testing::TestWithParam<DelayCase>
{
};

// Bypass outputs the input delayed by exactly the reported latency, from the first bypassed
// block on; with no latency the input passes unchanged.
TEST_P (BypassDelay, BypassedOutputIsInputDelayedByReportedLatency)
{
    const auto [latency, blockSize] = GetParam();
    OfflineProcessor p (48000.0, blockSize);
    p.processor->reportedLatencySamples.store (latency);

    for (int b = 0; b < 5; ++b)
        p.run (blockSize);

    p.setBypass (true);

    for (int b = 0; b < 6; ++b)
    {
        const auto start = p.position;
        const auto out = p.run (blockSize);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (out.getSample (c, i), p.inputAt (c, start + i - latency))
                    << "block " << b << " channel " << c << " sample " << i;
    }
}

// The host's own bypass (VST3/LV2 wrapper parameter, AU bypass) takes the same delayed path.
TEST_P (BypassDelay, HostBypassOutputsTheSameDelayedInput)
{
    const auto [latency, blockSize] = GetParam();
    OfflineProcessor p (48000.0, blockSize);
    p.processor->reportedLatencySamples.store (latency);

    for (int b = 0; b < 3; ++b)
        p.run (blockSize);

    for (int b = 0; b < 6; ++b)
    {
        const auto start = p.position;
        const auto out = p.run (blockSize, true);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (out.getSample (c, i), p.inputAt (c, start + i - latency));
    }
}

INSTANTIATE_TEST_SUITE_P (Latencies, BypassDelay,
                          testing::Values (DelayCase { 0, 256 }, DelayCase { 1, 256 }, DelayCase { 300, 256 },
                                           DelayCase { 1000, 128 }, DelayCase { 65572, 512 }));

// Expected output of a bypass-off transition at absolute sample k after the switch.
float expectedCrossfade (float processed, float dry, int k, int hold, int ramp)
{
    if (k >= hold + ramp)
        return processed;

    auto w = k < hold ? 0.0f : (float) (k - hold + 1) / (float) ramp;
    w = juce::jlimit (0.0f, 1.0f, w);
    return (processed - dry) * w + dry;
}

struct CrossfadeCase
{
    double rate;
    int hold;
    int ramp;
    int blockSize;
};

class BypassOffCrossfade : public testing::TestWithParam<CrossfadeCase>
{
};

// Switching bypass off holds the delayed dry signal for 20 ms, then ramps linearly to the
// processed signal over 50 ms, across as many blocks as that takes.
TEST_P (BypassOffCrossfade, HoldsDryThenRampsSampleExact)
{
    const auto param = GetParam();
    OfflineProcessor p (param.rate, param.blockSize);
    constexpr int latency = 100;
    p.processor->reportedLatencySamples.store (latency);
    p.setBypass (true);

    for (int b = 0; b < 4; ++b)
        p.run (param.blockSize);

    p.setBypass (false);
    const auto switchAt = p.position;
    const auto total = param.hold + param.ramp;

    while (p.position < switchAt + total + 2 * param.blockSize)
    {
        const auto start = p.position;
        const auto out = p.run (param.blockSize);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < param.blockSize; ++i)
            {
                const auto k = (int) (start + i - switchAt);
                const auto processed = p.inputAt (c, start + i);
                const auto dry = p.inputAt (c, start + i - latency);
                ASSERT_FLOAT_EQ (out.getSample (c, i), expectedCrossfade (processed, dry, k, param.hold, param.ramp))
                    << "sample " << k << " after the switch";
            }
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, BypassOffCrossfade,
                          testing::Values (CrossfadeCase { 44100.0, 882, 2205, 256 },
                                           CrossfadeCase { 48000.0, 960, 2400, 512 },
                                           CrossfadeCase { 48000.0, 960, 2400, 1 },
                                           CrossfadeCase { 96000.0, 1920, 4800, 1000 }));

TEST (BypassOffCrossfade, FirstRampSampleWeighsOneRampStepAndLastIsFullyProcessed)
{
    OfflineProcessor p (44100.0, 4096);
    p.processor->reportedLatencySamples.store (1);
    p.setBypass (true);
    p.run (4096);
    p.setBypass (false);

    const auto start = p.position;
    const auto out = p.run (4096);
    const auto k = 882;
    const auto processed = p.inputAt (0, start + k), dry = p.inputAt (0, start + k - 1);
    EXPECT_FLOAT_EQ (out.getSample (0, k), (processed - dry) * (1.0f / 2205.0f) + dry);
    EXPECT_EQ (out.getSample (0, k - 1), p.inputAt (0, start + k - 2)); // last held sample: dry only
    const auto last = 882 + 2205 - 1;
    EXPECT_EQ (out.getSample (0, last), p.inputAt (0, start + last));
}

// Bypass switched on in the middle of a crossfade cancels it at once; switching off again
// starts a fresh one from the beginning.
TEST (BypassOffCrossfade, BypassOnMidwayCancelsAndTheNextSwitchRestarts)
{
    OfflineProcessor p (48000.0, 256);
    constexpr int latency = 50;
    p.processor->reportedLatencySamples.store (latency);
    p.setBypass (true);
    p.run (256);
    p.setBypass (false);

    for (int b = 0; b < 6; ++b) // 1,536 samples: inside the ramp
        p.run (256);

    p.setBypass (true);
    auto start = p.position;
    auto out = p.run (256);

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (out.getSample (1, i), p.inputAt (1, start + i - latency));

    p.setBypass (false);
    const auto switchAt = p.position;

    for (int b = 0; b < 16; ++b)
    {
        start = p.position;
        out = p.run (256);

        for (int i = 0; i < 256; ++i)
        {
            const auto k = (int) (start + i - switchAt);
            ASSERT_FLOAT_EQ (out.getSample (1, i), expectedCrossfade (p.inputAt (1, start + i), p.inputAt (1, start + i - latency), k, 960, 2400));
        }
    }
}

class BypassDelayAcrossTheRing : public testing::TestWithParam<DelayCase>
{
};

// Over more than a full turn of the bypass ring, the bypassed output stays the input delayed by
// exactly the latency: with the block and the delay fitting in the ring, and with delays up to
// the longest the ring holds, where they do not.
TEST_P (BypassDelayAcrossTheRing, DelayHoldsThroughTheRingsWrap)
{
    const auto [latency, blockSize] = GetParam();
    OfflineProcessor p (48000.0, blockSize);
    const auto ringLength = p.processor->getBypassRingLength();
    ASSERT_LT (latency, ringLength);
    p.processor->reportedLatencySamples.store (latency);
    p.setBypass (true);

    while (p.position < (std::int64_t) ringLength + 3 * blockSize)
    {
        const auto start = p.position;
        const auto out = p.run (blockSize);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (out.getSample (c, i), p.inputAt (c, start + i - latency))
                    << "sample " << start + i << " channel " << c;
    }
}

// At 48 kHz and 480 samples a block the ring holds 66,773 samples.
INSTANTIATE_TEST_SUITE_P (Latencies, BypassDelayAcrossTheRing,
                          testing::Values (DelayCase { 0, 480 }, DelayCase { 300, 480 }, DelayCase { 66000, 480 },
                                           DelayCase { 66500, 480 }, DelayCase { 66772, 480 }));

// Right after a prepare the ring holds silence: bypass first outputs the latency's worth of
// zeros.
TEST (BypassDelay, BypassRightAfterPrepareStartsWithSilence)
{
    OfflineProcessor p (48000.0, 256);
    p.processor->reportedLatencySamples.store (300);
    p.setBypass (true);
    const auto first = p.run (256);
    const auto second = p.run (256);

    EXPECT_EQ (first.getMagnitude (0, 256), 0.0f);
    EXPECT_EQ (second.getMagnitude (0, 44), 0.0f);
    EXPECT_EQ (second.getSample (0, 44), p.inputAt (0, 0));
}
} // namespace bypass_crossfade_test
