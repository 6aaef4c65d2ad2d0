/*
 * Checks the momentary loudness meter with synthetic programmes: when the first value appears,
 * which level a reference sine reads, and what restarts the 400 ms window. Most tests build a
 * Programme, call prepare with a rate, push the samples through feed and judge the last value
 * returned, since that one covers a window well past the start of the signal. A reading of -100
 * stands for "no complete window yet" as well as for silence, so tests that expect it keep the
 * input short or silent. One test bypasses the class and drives the underlying state functions
 * directly.
 */
#include <gtest/gtest.h>

#include "dsp/loudness/MomentaryLoudnessMeter.h"
#include "LoudnessTestSignals.h"

#include <cmath>
#include <limits>
#include <vector>

namespace momentary_loudness_test
{
using ZARO_LoudnessMomentary::MomentaryLoudnessMeter;
using loudness_test::Programme;

// Feeds a programme in blocks and returns the value after each block.
std::vector<float> feed (MomentaryLoudnessMeter& meter, const Programme& p, int blockSize, bool monoNullRight = false)
{
    // One value is stored per block, so an empty programme gives an empty vector; callers that use
    // back() need at least one frame.
    std::vector<float> values;
    for (int start = 0; start < p.frames(); start += blockSize)
    {
        // The last block is shortened to what is left: 44100 frames in blocks of 480 end with a
        // block of 420.
        const int n = std::min (blockSize, p.frames() - start);
        values.push_back (meter.processSamples (p.left.data() + start, monoNullRight ? nullptr : p.right.data() + start, n));
    }
    return values;
}

// firstSample is the count of samples that fills four 100 ms hops: 4 x 4800 = 19200 at 48 kHz and
// 4 x 4410 = 17640 at 44.1 kHz.
struct FirstValueCase { double rate; int firstSample; };
class MomentaryFirstValue : public ::testing::TestWithParam<FirstValueCase> {};

TEST_P (MomentaryFirstValue, AppearsWhenTheFourthHopCompletes)
{
    const auto c = GetParam();
    Programme p;
    p.sampleRate = c.rate;
    p.appendSine (0.5, 997.0, -20.0, -20.0);

    // Single-sample calls pin the first value to an exact sample; larger blocks would hide an
    // error of a few samples.
    MomentaryLoudnessMeter meter;
    meter.prepare (c.rate);
    // One sample at a time up to the sample before the first window is full.
    for (int i = 0; i < c.firstSample - 1; ++i)
        ASSERT_EQ (meter.processSamples (&p.left[(size_t) i], &p.right[(size_t) i], 1), -100.0f) << i;
    const float first = meter.processSamples (&p.left[(size_t) c.firstSample - 1], &p.right[(size_t) c.firstSample - 1], 1);
    EXPECT_NEAR (first, -20.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P (Rates, MomentaryFirstValue,
                          ::testing::Values (FirstValueCase { 48000.0, 19200 }, FirstValueCase { 44100.0, 17640 }));

// A rightDb of -300 makes appendSine write true zeros, because it treats anything at or below -200
// dB as amplitude 0. With one channel silent the summed power halves, hence 10 log10 (0.5) =
// -3.01.
struct SineCase { double rate; double rightDb; float expected; float tolerance = 0.02f; };
class MomentaryFullScaleSine : public ::testing::TestWithParam<SineCase> {};

TEST_P (MomentaryFullScaleSine, ReadsTheReferenceLevel)
{
    const auto c = GetParam();
    Programme p;
    p.sampleRate = c.rate;
    p.appendSine (1.0, 997.0, 0.0, c.rightDb);

    MomentaryLoudnessMeter meter;
    meter.prepare (c.rate);
    const auto values = feed (meter, p, 480);
    EXPECT_NEAR (values.back(), c.expected, c.tolerance);
}

// 32 kHz has no record of its own: the weighting is designed for the actual rate, so the
// reference sine still reads 0 LUFS (the 384 kHz design would read about +4); at 22.05 kHz
// the warped design is a little off at 1 kHz.
INSTANTIATE_TEST_SUITE_P (Levels, MomentaryFullScaleSine, ::testing::Values (
    SineCase { 48000.0, 0.0, 0.0f },
    SineCase { 48000.0, -300.0, -3.01f },
    SineCase { 44100.0, 0.0, 0.0f },
    SineCase { 96000.0, -300.0, -3.01f },
    SineCase { 32000.0, 0.0, 0.0f },
    SineCase { 22050.0, -300.0, -3.01f, 0.04f }));

TEST (MomentaryLoudness, BlockSizesDoNotChangeTheResult)
{
    Programme p;
    p.appendPinkNoise (1.0, -18.0, 7);
    // Trims the second of noise to 40960 frames, which is 20 x 2048 and 80 x 512, so all three
    // runs consist of full blocks and end on the same sample.
    p.left.resize (2048 * 20);
    p.right.resize (2048 * 20);

    MomentaryLoudnessMeter whole, quarters, single;
    for (auto* m : { &whole, &quarters, &single })
        m->prepare (48000.0);

    const auto a = feed (whole, p, 2048);
    const auto b = feed (quarters, p, 512);
    const auto c = feed (single, p, 1);
    // Without this check the comparison would also pass if all three meters were still at the
    // floor.
    EXPECT_NE (a.back(), -100.0f);
    EXPECT_FLOAT_EQ (a.back(), b.back());
    EXPECT_FLOAT_EQ (a.back(), c.back());
}

TEST (MomentaryLoudness, SilenceReadsFloorAndMonoCountsTwice)
{
    Programme silence;
    silence.appendSilence (1.0);
    MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);
    EXPECT_EQ (feed (meter, silence, 512).back(), -100.0f);

    Programme mono, stereo;
    mono.appendSine (1.0, 997.0, -10.0, -300.0);
    stereo.appendSine (1.0, 997.0, -10.0, -10.0);
    MomentaryLoudnessMeter a, b;
    a.prepare (48000.0);
    b.prepare (48000.0);
    // A null right pointer makes the meter count the left channel twice, so it must match a stereo
    // signal with the same sine in both channels.
    EXPECT_FLOAT_EQ (feed (a, mono, 512, true).back(), feed (b, stereo, 512).back());
}

TEST (MomentaryLoudness, AlternatingRatesRestartEveryCall)
{
    // The 200 calls bring 102400 frames in total and 51200 at each rate, far more than a window
    // needs. The result stays at -100 only if a change of rate discards what was collected, even
    // when the earlier rate comes back.
    MomentaryLoudnessState state {};
    loudness_momentary_initialise (state);
    MomentaryLoudnessState* handle = &state;
    std::vector<double> block (1024, 0.5);
    const int32_t size[2] = { 512, 2 };
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (loudness_momentary (&handle, block.data(), size, i % 2 == 0 ? 44100.0 : 48000.0), -100.0);
}

TEST (MomentaryLoudness, ReleaseAndResetStartANewWindow)
{
    Programme p;
    p.appendSine (1.0, 997.0, -20.0, -20.0);
    MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);
    EXPECT_NEAR (feed (meter, p, 512).back(), -20.0f, 0.1f);

    // Unlike reset below, release shows its effect at once in getLastMomentary. The meter then
    // runs on without another prepare, and 512 samples are too few to fill the new window.
    meter.release();
    EXPECT_EQ (meter.getLastMomentary(), -100.0f);
    EXPECT_EQ (meter.processSamples (p.left.data(), p.right.data(), 512), -100.0f);

    // The panel's reset waits for the audio thread: nothing changes until the next block.
    EXPECT_NEAR (feed (meter, p, 512).back(), -20.0f, 0.1f);
    meter.reset();
    EXPECT_NEAR (meter.getLastMomentary(), -20.0f, 0.1f);
    EXPECT_EQ (meter.processSamples (p.left.data(), p.right.data(), 512), -100.0f);
}

TEST (MomentaryLoudness, NonFiniteSamplesDoNotSilenceTheMeter)
{
    Programme p;
    p.appendSine (2.0, 997.0, -20.0, -20.0);
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    // The bad values sit at frames 1000 to 1002 on the left and 2000 to 2002 on the right, so each
    // channel is hit by itself. The final window lies long after them, so a wrong reading there
    // means that they stayed in the filter state or the sums.
    for (int i = 0; i < 3; ++i)
        p.left[(size_t) (1000 + i)] = p.right[(size_t) (2000 + i)] = bad[i];

    MomentaryLoudnessMeter meter;
    meter.prepare (48000.0);
    const auto values = feed (meter, p, 512);
    EXPECT_NEAR (values.back(), -20.0f, 0.1f);
}

TEST (MomentaryLoudness, PrepareWithAnInvalidRateFallsBackTo48kHz)
{
    MomentaryLoudnessMeter meter;
    // NaN fails every ordered comparison and infinity is greater than zero, so a plain test for
    // rates at or below zero would not catch these two.
    for (double rate : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        meter.prepare (rate);
        EXPECT_EQ (meter.getSampleRate(), 48000.0);
    }
}
} // namespace momentary_loudness_test
