/*
 * Tests the cascade of correction sections and the rate converters around it, from the rule that
 * picks the run rate to the samples that come out. The signal tests take coefficients from
 * passThrough() or designed(), push a buffer in place through runInBlocks() and compare it with a
 * second run or with a computed response. Filter history lives in the run state, so a clean start
 * needs a new state or a reset. Figures from filter theory are compared with a tolerance; runs
 * that must agree with each other are compared sample for sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <numeric>
#include <random>

#include <juce_audio_basics/juce_audio_basics.h>

#include "correction/BiquadTestHelpers.h"
#include "dsp/correction/SosCascadeRun.h"
#include "dsp/correction/SosMagResponse.h"
#include "dsp/correction/SosRateConverters.h"
#include "dsp/correction/SosRateRule.h"

namespace cascade_process_test
{
using namespace biquadtest;
using namespace ZARO_PostDSPEQ;

// Numerators and denominators of the left and right cascade, in the order sosCascadeRun takes
// them. designed() fills the struct by position, so the field order matters.
struct Cascade
{
    SosCoefficients lb {}, la {}, rb {}, ra {};
};

Cascade passThrough()
{
    Cascade c;
    // Numerator and denominator get the same values, so what one does to the signal the other
    // undoes. The loop sets the first 31 entries; the {} initialisers cover whatever follows.
    for (auto* a : { &c.lb, &c.la, &c.rb, &c.ra })
        std::fill (a->begin(), a->begin() + 31, 1.0);
    return c;
}

// Designs different curves for left and right, so a mix-up of the channels shows in the results.
// designRate hands back the rate the coefficients belong to, which the display response needs. A
// failed design is recorded with EXPECT_TRUE because the fatal ASSERT macros work in void
// functions only.
Cascade designed (double hostRate, int oversample, double& designRate)
{
    auto r = std::make_unique<SosMagResponse::Request>();
    r->leftResponseDb = testCurve ({ 4.0, 0.0021, 0.3, 2.0, 0.0007, -4.0 });
    r->rightResponseDb = testCurve ({ 3.0, 0.0013, 1.1, 2.0, 0.0031, 1.5 });
    r->firSize = 8192;
    r->sampleRate = hostRate;
    r->freqSpacingType = 0;
    r->oversample = oversample;
    SosMagResponse::Result result;
    std::string message;
    EXPECT_TRUE (SosMagResponse::design (*r, result, message)) << message;
    designRate = result.designSampleRate;
    return { result.leftNumerator, result.leftDenominator, result.rightNumerator, result.rightDenominator };
}

// Runs a whole buffer through a fresh run state in blocks of the given size.
void runInBlocks (SosCascadeRunState& state, juce::AudioBuffer<float>& buffer, int blockSize,
                  double rate, int mode, const Cascade& c)
{
    // The state carries over from call to call, so the filters see one unbroken signal. The last
    // block takes what is left: 3000 frames in blocks of 333 end with a block of 3. blockSize must
    // be positive, or start would not advance.
    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int n = std::min (blockSize, buffer.getNumSamples() - start);
        // Room for eight pointers, so a buffer may have at most eight channels; these tests use up
        // to three.
        float* channels[8];
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            channels[ch] = buffer.getWritePointer (ch, start);
        sosCascadeRun (state, channels, buffer.getNumChannels(), n, rate, mode, c.lb, c.la, c.rb, c.ra);
    }
}

// The fixed seed makes the noise repeatable: two calls with the same arguments give equal buffers,
// which the non-finite test relies on. One generator fills the channels in turn, so they differ
// from each other.
juce::AudioBuffer<float> noise (int channels, int samples, unsigned seed)
{
    juce::AudioBuffer<float> b (channels, samples);
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> u (-0.5f, 0.5f);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, u (rng));
    return b;
}

double responseDb (const std::vector<double>& h, double f, double rate)
{
    // Direct DFT of the impulse response at one frequency, with a rotating phasor.
    const std::complex<double> step = std::polar (1.0, -2.0 * pi * f / rate);
    std::complex<double> w (1.0, 0.0), sum;
    for (size_t i = 0; i < h.size(); ++i)
    {
        sum += h[i] * w;
        w *= step;
        // Rounding in the repeated multiplication slowly changes the length of the phasor. Scaling
        // it back to 1 at i = 1023, 2047 and so on keeps the late samples of a long response at
        // their proper weight.
        if ((i & 1023) == 1023)
            w /= std::abs (w);
    }
    return 20.0 * std::log10 (std::abs (sum));
}

// Level relative to the filter's own gain at 0 Hz. The prototypes sum to 4 or 2, and the division
// by dc makes both kinds read 0 dB there. The rate is the high one, at which the taps are spaced.
template <size_t N>
double prototypeDb (const std::array<double, N>& h, double f, double rate)
{
    std::complex<double> sum, dc;
    for (size_t i = 0; i < N; ++i)
    {
        sum += h[i] * std::polar (1.0, -2.0 * pi * f / rate * (double) i);
        dc += h[i];
    }
    return 20.0 * std::log10 (std::abs (sum) / std::abs (dc));
}

// One rule for the rate the sections run at and the latency the converters add; halves of a
// hertz round away from zero, the same way everywhere.
TEST (CascadeRateRule, DecidesRateFactorAndLatency)
{
    struct Case
    {
        double host, mode;
        int factor, latency;
    };
    // The fractional rates sit on both sides of a rounding step: 44100.4 rounds to 44100 and
    // converts by 4, while 44100.5 rounds to 44101, which is not a listed rate, and stays at
    // factor 1. A mode of 0.5 is enough to switch conversion on and 0.49 is not. NaN in either
    // argument means no conversion.
    const Case cases[] = {
        { 44100.0, 0, 1, 0 },  { 44100.0, 1, 4, 35 },  { 44100.0, 2, 4, 35 }, { 48000.0, 1, 4, 35 },
        { 88200.0, 1, 2, 13 }, { 96000.0, 2, 2, 13 },  { 192000.0, 1, 1, 0 }, { 176400.0, 2, 1, 0 },
        { 44100.4, 1, 4, 35 }, { 44100.5, 1, 1, 0 },   { 44099.5, 1, 4, 35 }, { 44099.4, 1, 1, 0 },
        { 96000.49, 1, 2, 13 }, { 32000.0, 1, 1, 0 },  { 48000.0, 0.5, 4, 35 }, { 48000.0, 0.49, 1, 0 },
        { 48000.0, -1, 1, 0 }, { std::numeric_limits<double>::quiet_NaN(), 1, 1, 0 },
        { 48000.0, std::numeric_limits<double>::quiet_NaN(), 1, 0 },
    };
    for (const auto& c : cases)
    {
        const auto plan = sosRatePlan (c.host, c.mode);
        EXPECT_EQ (plan.factor, c.factor) << c.host << " mode " << c.mode;
        EXPECT_EQ (plan.latencySamples, c.latency) << c.host << " mode " << c.mode;
        EXPECT_EQ (sosConverterLatencySamples (c.host, c.mode), c.latency);
        // An expected value of NaN would fail the comparison even against NaN. The run rate is the
        // host rate as given, not rounded, times the factor: 44100.4 with factor 4 gives 176401.6.
        if (std::isfinite (c.host))
        {
            EXPECT_DOUBLE_EQ (sosRunSampleRate (c.host, c.mode), c.host * c.factor);
        }
    }
}

// The converter prototypes carry every tap and response value they were specified with.
TEST (CascadeConverters, PrototypesMatchTheirTapsAndResponse)
{
    // The eight taps to the right of the centre tap at index 70. They are given to seven decimals,
    // so the tolerance is half a unit of the last one.
    const double tapsA[] = { 0.8992064, 0.6334857, 0.2967906, 0, -0.1745885, -0.2029732, -0.1210552, 0 };
    const double tapsB[] = { 0.8992056, 0.6334836, 0.2967885, 0, -0.1745850, -0.2029673, -0.1210504, 0 };
    for (int k = 1; k <= 8; ++k)
    {
        EXPECT_NEAR (sosprocv2_prototypeA[(size_t) (70 + k)], tapsA[k - 1], 5.0e-8) << k;
        EXPECT_NEAR (sosprocv2_prototypeB[(size_t) (70 + k)], tapsB[k - 1], 5.0e-8) << k;
    }
    EXPECT_NEAR (sosprocv2_prototypeA[0], -5.4e-7, 0.05e-7);
    EXPECT_NEAR (sosprocv2_prototypeB[140], -5.4e-7, 0.1e-7);
    // These values are given in full double precision and must match exactly. With the centre at
    // 13, indexes 14 and 12 lie right beside it, and 26 and 0 are the two ends.
    EXPECT_EQ (sosprocv2_prototypeC[14], 0.6195269373015045);
    EXPECT_EQ (sosprocv2_prototypeC[26], 0.0001263925202323805);
    EXPECT_EQ (sosprocv2_prototypeD[12], 0.6204462329630793);
    EXPECT_EQ (sosprocv2_prototypeD[0], 0.00016860524023084948);

    // Checks the shape an interpolation filter needs to leave the original samples in place: 1 at
    // the centre and 0 at the other multiples of the factor from it. With 141 taps and factor 4
    // the centre is 70, so 66, 74, 62 and 78 are among the zeros. The remainder is also 0 for
    // negative multiples, so both sides are covered.
    const auto checkNyquist = [] (const double* h, int n, int factor)
    {
        const int c = (n - 1) / 2;
        EXPECT_EQ (h[c], 1.0);
        double sum = 0.0;
        for (int k = 0; k < n; ++k)
        {
            // Symmetry gives the filter a constant delay of half its length. Two filters of 141
            // taps delay by 70 + 70 = 140 high-rate samples, which is 35 at the host rate; two of
            // 27 taps delay by 13 + 13 = 26, which is 13 at factor 2.
            EXPECT_EQ (h[k], h[n - 1 - k]);
            if (k != c && (k - c) % factor == 0)
            {
                EXPECT_EQ (h[k], 0.0);
            }
            sum += h[k];
        }
        // A sum equal to the factor makes up for the zeros put between the samples when the rate
        // goes up, so a constant signal keeps its level.
        EXPECT_NEAR (sum, factor, 1.0e-5);
    };
    checkNyquist (sosprocv2_prototypeA.data(), 141, 4);
    checkNyquist (sosprocv2_prototypeB.data(), 141, 4);
    checkNyquist (sosprocv2_prototypeC.data(), 27, 2);
    checkNyquist (sosprocv2_prototypeD.data(), 27, 2);

    // The taps of A are read at 4 x 44.1 = 176.4 kHz and those of B at 4 x 48 = 192 kHz. Half the
    // host rate, 22050 or 24000 Hz, lies at -6.02 dB, which is half amplitude.
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeA, 18000.0, 176400.0), -0.01, 0.005);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeA, 20000.0, 176400.0), -0.65, 0.01);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeA, 22050.0, 176400.0), -6.02, 0.01);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeA, 26460.0, 176400.0), -74.0, 0.5);
    EXPECT_LT (prototypeDb (sosprocv2_prototypeA, 33075.0, 176400.0), -134.0);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeB, 20000.0, 192000.0), -0.02, 0.005);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeB, 24000.0, 192000.0), -6.02, 0.01);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeB, 28800.0, 192000.0), -74.0, 0.5);
    EXPECT_LT (prototypeDb (sosprocv2_prototypeB, 36000.0, 192000.0), -134.0);
    // A single frequency can fall into a dip between two side lobes, so the stop band is swept in
    // 25 Hz steps up to half the run rate. ASSERT_LT ends the test at the first miss.
    for (double f = 33075.0; f <= 88200.0; f += 25.0) // first side lobes just above: about -130.4 dB
        ASSERT_LT (prototypeDb (sosprocv2_prototypeA, f, 176400.0), -130.0) << f;

    // At factor 2 half the host rate is 44.1 or 48 kHz, far above the audible band, so C has to be
    // flat right up to 21 kHz.
    for (double f = 0.0; f <= 21000.0; f += 500.0)
        EXPECT_NEAR (prototypeDb (sosprocv2_prototypeC, f, 176400.0), 0.0, 0.01) << f;
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeC, 44100.0, 176400.0), -6.02, 0.01);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeC, 66150.0, 176400.0), -84.0, 0.5);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeD, 48000.0, 192000.0), -6.02, 0.01);
    EXPECT_NEAR (prototypeDb (sosprocv2_prototypeD, 72000.0, 192000.0), -95.0, 0.5);
}

// Pass-through sections show the converter pair alone: a symmetric pulse 35 (x4) or 13 (x2)
// samples late; rates that do not round to the four listed ones do not convert.
TEST (CascadeConverters, PairDelayAndPulseShape)
{
    struct Case
    {
        double rate;
        int mode, delay;
        double peak, neighbour;
    };
    // The peak stays below 1 at converted rates because two filters in a row no longer have the
    // zeros at the sample points that a single one has. Some of the pulse therefore lands on the
    // neighbours.
    const Case cases[] = {
        { 44100.0, 1, 35, 0.964, 0.035 }, { 48000.0, 2, 35, 0.964, 0.035 }, { 88200.0, 1, 13, 0.916, 0.077 },
        { 96000.0, 1, 13, 0.918, 0.075 }, { 44100.4, 1, 35, 0.964, 0.035 }, { 44100.5, 1, 0, 1.0, 0.0 },
        { 176400.0, 1, 0, 1.0, 0.0 },     { 44100.0, 0, 0, 1.0, 0.0 },
    };
    const auto c = passThrough();
    for (const auto& tc : cases)
    {
        auto state = std::make_unique<SosCascadeRunState>();
        // Two filters of 141 taps span 281 high-rate samples, about 70 at the host rate, so the
        // whole pulse fits well within 200 samples.
        juce::AudioBuffer<float> buffer (2, 200);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        buffer.setSample (1, 0, 1.0f);
        runInBlocks (*state, buffer, 200, tc.rate, tc.mode, c);

        const float* y = buffer.getReadPointer (0);
        // The search goes by magnitude, so a large negative sample would be found as well.
        const auto peakAt = (int) (std::max_element (y, y + 200, [] (float a, float b) { return std::abs (a) < std::abs (b); }) - y);
        EXPECT_EQ (peakAt, tc.delay) << tc.rate << " mode " << tc.mode;
        EXPECT_NEAR (y[peakAt], tc.peak, 0.001) << tc.rate;
        // Without a delay the peak is sample 0, and y[peakAt - 1] would read before the buffer.
        if (tc.delay > 0)
        {
            EXPECT_NEAR (y[peakAt - 1], tc.neighbour, 0.001) << tc.rate;
            EXPECT_NEAR (y[peakAt + 1], tc.neighbour, 0.001) << tc.rate;
            // k ends at the delay, where peakAt - k reaches sample 0.
            for (int k = 1; k <= tc.delay; ++k)
                EXPECT_NEAR (y[peakAt - k], y[peakAt + k], 1.0e-6) << tc.rate << " offset " << k;
        }
        // The sum of an impulse response is its gain at 0 Hz, which must be 1 with and without
        // conversion. The start value 0.0 makes the sum run in double.
        EXPECT_NEAR (std::accumulate (y, y + 200, 0.0), 1.0, 1.0e-5) << tc.rate;
        EXPECT_EQ (sosConverterLatencySamples (tc.rate, tc.mode), tc.delay);
    }
}

// The measured magnitude of the running cascade follows the display response.
TEST (CascadeProcess, MeasuredMagnitudeFollowsDisplayResponse)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int mode : { 0, 1 })
        {
            double designRate = 0.0;
            // The mode also serves as the design's oversample setting, so the coefficients suit
            // the rate the cascade then runs at.
            const auto c = designed (rate, mode, designRate);
            std::vector<float> freqs, mags, rightMags;
            computeSosFrequencyResponse (c.lb, c.la, designRate, freqs, mags);
            // This call writes freqs a second time, and the one list then serves both channels.
            // That holds as long as the frequencies depend on the rate and not on the
            // coefficients.
            computeSosFrequencyResponse (c.rb, c.ra, designRate, freqs, rightMags);

            // 131072 samples last about 3 s at 44.1 kHz and 1.4 s at 96 kHz. The response has to
            // die away within them, or the DFT would measure a cut-off tail.
            const int length = 1 << 17;
            juce::AudioBuffer<float> buffer (2, length);
            buffer.clear();
            buffer.setSample (0, 0, 1.0f);
            buffer.setSample (1, 0, 1.0f);
            auto state = std::make_unique<SosCascadeRunState>();
            runInBlocks (*state, buffer, 512, rate, mode, c);

            // The converter pair's own roll-off (both filters of the pair) is known separately.
            const auto plan = sosRatePlan (rate, mode);
            // Decibels add, so passing two filters doubles the figure of one: for the first family
            // -0.65 dB at 20 kHz becomes -1.3 dB. Without conversion there is nothing to allow for
            // and the result is 0.
            const auto converterDb = [&] (double f)
            {
                switch (plan.family)
                {
                    case SosConverterFamily::up4From441: return 2.0 * prototypeDb (sosprocv2_prototypeA, f, plan.runRate);
                    case SosConverterFamily::up4From48:  return 2.0 * prototypeDb (sosprocv2_prototypeB, f, plan.runRate);
                    case SosConverterFamily::up2From882: return 2.0 * prototypeDb (sosprocv2_prototypeC, f, plan.runRate);
                    case SosConverterFamily::up2From96:  return 2.0 * prototypeDb (sosprocv2_prototypeD, f, plan.runRate);
                    case SosConverterFamily::none:       break;
                }
                return 0.0;
            };

            for (int ch = 0; ch < 2; ++ch)
            {
                std::vector<double> h (buffer.getReadPointer (ch), buffer.getReadPointer (ch) + length);
                const auto& display = ch == 0 ? mags : rightMags;
                double worstPlain = 0.0, worstWithConverter = 0.0;
                // One frequency costs a DFT over the full 131072 samples, so the list is sampled
                // at intervals of 13 entries.
                for (size_t i = 0; i < freqs.size(); i += 13)
                {
                    const double measured = responseDb (h, freqs[i], rate);
                    const double error = std::abs (measured - display[i]);
                    // 4 x 44.1 kHz: the pair itself is down 0.07 dB at 18.5 kHz, 0.22 dB at 19 kHz and
                    // 1.3 dB at 20 kHz, so there the plain check stops at 18 kHz.
                    if (plan.family != SosConverterFamily::up4From441 || freqs[i] <= 18000.0f)
                        worstPlain = std::max (worstPlain, error);
                    worstWithConverter = std::max (worstWithConverter, std::abs (measured - display[i] - converterDb (freqs[i])));
                }
                EXPECT_LT (worstPlain, 0.1) << rate << " mode " << mode << " channel " << ch;
                // What remains near 20 kHz is the pair's imaging, about -46 dB at 20 kHz.
                EXPECT_LT (worstWithConverter, 0.05) << rate << " mode " << mode << " channel " << ch;
            }
        }
}

// Any split into blocks gives the same samples as one long run; 1,000 frames run as 512 + 488.
TEST (CascadeProcess, ChunkedEqualsUnchunked)
{
    double designRate = 0.0;
    // The coefficients also run at 96 kHz and in mode 0 below. That does no harm here, because one
    // run is compared with another and not with a target curve.
    const auto c = designed (48000.0, 1, designRate);
    for (int mode : { 0, 1 })
        for (double rate : { 48000.0, 96000.0 })
        {
            const auto input = noise (2, 3000, 11);
            auto whole = input;
            auto wholeState = std::make_unique<SosCascadeRunState>();
            // One call with 3000 frames makes the routine do its own cutting, since the core
            // accepts at most 512 frames at a time.
            runInBlocks (*wholeState, whole, 3000, rate, mode, c);

            // Sizes 1 and 7 are shorter than the converter delay, so its history has to span
            // several calls. Size 1000 is above the core's limit and mixes the caller's cuts with
            // the routine's own.
            for (int block : { 1, 7, 64, 333, 512, 1000 })
            {
                auto pieces = input;
                auto state = std::make_unique<SosCascadeRunState>();
                runInBlocks (*state, pieces, block, rate, mode, c);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 3000; ++i)
                        ASSERT_EQ (pieces.getSample (ch, i), whole.getSample (ch, i))
                            << "block " << block << " rate " << rate << " mode " << mode << " sample " << i;
            }
        }
}

// A change of rate or mode between blocks, and the reset operation, both restart from silence.
TEST (CascadeProcess, ModeChangeAndResetStartFromSilence)
{
    double designRate = 0.0;
    const auto c = designed (48000.0, 1, designRate);
    const auto first = noise (2, 700, 1);
    const auto second = noise (2, 700, 2);

    // The reference is the second noise run in mode 0 with nothing before it.
    auto fresh = second;
    auto freshState = std::make_unique<SosCascadeRunState>();
    runInBlocks (*freshState, fresh, 512, 48000.0, 0, c);

    auto state = std::make_unique<SosCascadeRunState>();
    auto warm = first;
    runInBlocks (*state, warm, 512, 48000.0, 1, c);
    auto afterSwitch = second;
    // No reset is called here. The change from mode 1 to mode 0 is the sole cue to drop the
    // history left by the first noise.
    runInBlocks (*state, afterSwitch, 512, 48000.0, 0, c);

    auto resetState = std::make_unique<SosCascadeRunState>();
    auto warm2 = first;
    // Both runs around the reset use the same rate and mode, so nothing but sosCascadeReset can
    // remove the tail of the first noise.
    runInBlocks (*resetState, warm2, 512, 48000.0, 0, c);
    sosCascadeReset (*resetState);
    // A reset clears the history but keeps the state marked as initialised; sosCascadeRelease at
    // the end of the test takes the mark away.
    EXPECT_TRUE (resetState->initialisedMark.load());
    auto afterReset = second;
    runInBlocks (*resetState, afterReset, 512, 48000.0, 0, c);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 700; ++i)
        {
            ASSERT_EQ (afterSwitch.getSample (ch, i), fresh.getSample (ch, i)) << i;
            ASSERT_EQ (afterReset.getSample (ch, i), fresh.getSample (ch, i)) << i;
        }

    sosCascadeRelease (*resetState);
    EXPECT_FALSE (resetState->initialisedMark.load());
}

// A one-channel buffer gets the left cascade; the right result is dropped. Channels from 2 on
// are left alone.
TEST (CascadeProcess, ChannelLayouts)
{
    double designRate = 0.0;
    const auto c = designed (44100.0, 1, designRate);
    const auto input = noise (3, 900, 4);

    juce::AudioBuffer<float> mono (1, 900);
    // Channel 0 of the same noise, so the mono and the wide run get the same left input.
    mono.copyFrom (0, 0, input, 0, 0, 900);
    auto monoState = std::make_unique<SosCascadeRunState>();
    runInBlocks (*monoState, mono, 512, 44100.0, 1, c);

    auto wide = input;
    auto wideState = std::make_unique<SosCascadeRunState>();
    runInBlocks (*wideState, wide, 512, 44100.0, 1, c);

    for (int i = 0; i < 900; ++i)
    {
        ASSERT_EQ (mono.getSample (0, i), wide.getSample (0, i)) << i;
        // The index is the same on both sides, so the third channel is not delayed either,
        // although the first two come out 35 samples late in this mode.
        ASSERT_EQ (wide.getSample (2, i), input.getSample (2, i)) << i;
    }

    // The buffer form of the run is the same routine.
    auto viaBuffer = input;
    auto bufferState = std::make_unique<SosCascadeRunState>();
    // One call with 900 frames must equal the wide run's blocks of 512 and 388. The right channel
    // is compared here, which the mono check above cannot cover.
    sosCascadeRun (*bufferState, viaBuffer, 44100.0, 1, c.lb, c.la, c.rb, c.ra);
    for (int i = 0; i < 900; ++i)
        ASSERT_EQ (viaBuffer.getSample (1, i), wide.getSample (1, i)) << i;
}

// Non-finite samples never stay in the state: the chunk that carries them comes out silent and
// the next chunk is exactly what a fresh run would give.
TEST (CascadeProcess, NonFiniteChunksAreSilencedAndStateRestarts)
{
    double designRate = 0.0;
    const auto designedCascade = designed (48000.0, 1, designRate);
    auto loud = passThrough();
    for (auto* b : { &loud.lb, &loud.rb })
        (*b)[0] = 1.0e10; // a finite double gain that overflows single precision

    struct Case
    {
        const char* name;
        float poison;
        const Cascade* cascade;
        float level;
    };
    // In the overflow case 1e30 times the gain of 1e10 is about 1e40. That fits a double but not a
    // float, whose limit is about 3.4e38. Ordinary noise times the same gain stays far below the
    // limit.
    const Case cases[] = {
        { "NaN", std::numeric_limits<float>::quiet_NaN(), &designedCascade, 0.5f },
        { "infinity", std::numeric_limits<float>::infinity(), &designedCascade, 0.5f },
        { "float overflow", 0.5f, &loud, 1.0e30f },
    };

    for (const auto& tc : cases)
        for (int mode : { 0, 1 })
        {
            auto buffer = noise (2, 1024, 8);
            // A poison of 0.5 marks the overflow case, in which the level goes into both channels.
            // The other cases spoil channel 1 alone, and yet both channels must come out silent.
            // Sample 300 lies in the first block of 512, so the second block holds plain noise.
            buffer.setSample (1, 300, tc.poison == 0.5f ? tc.level : tc.poison);
            if (tc.poison == 0.5f)
                buffer.setSample (0, 300, tc.level);
            // The same seed gives the same noise without the bad sample, and its second half is
            // the input for the fresh run.
            const auto clean = noise (2, 1024, 8);

            auto state = std::make_unique<SosCascadeRunState>();
            runInBlocks (*state, buffer, 512, 48000.0, mode, *tc.cascade);

            auto fresh = juce::AudioBuffer<float> (2, 512);
            fresh.copyFrom (0, 0, clean, 0, 512, 512);
            fresh.copyFrom (1, 0, clean, 1, 512, 512);
            auto freshState = std::make_unique<SosCascadeRunState>();
            runInBlocks (*freshState, fresh, 512, 48000.0, mode, *tc.cascade);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                {
                    // The whole first chunk is silent, including the 300 samples ahead of the bad
                    // one.
                    ASSERT_EQ (buffer.getSample (ch, i), 0.0f) << tc.name << " mode " << mode;
                    ASSERT_EQ (buffer.getSample (ch, 512 + i), fresh.getSample (ch, i)) << tc.name << " mode " << mode;
                }
        }
}

// The core routine on its own: a chunk size outside 1 ... 512 is not processed.
TEST (CascadeProcess, CoreRoutineRejectsOversizedChunks)
{
    auto state = std::make_unique<hc_process_v2State>();
    hc_process_v2_initialize (*state);
    const auto c = passThrough();
    // The output starts at 5, so zeros afterwards show that the routine cleared it and did not
    // just return.
    std::vector<double> x (2 * 513, 1.0), y (2 * 513, 5.0);
    hc_process_v2 (*state, x.data(), 513, 48000.0, 0.0, c.lb.data(), c.la.data(), c.rb.data(), c.ra.data(), y.data());
    EXPECT_TRUE (std::all_of (y.begin(), y.end(), [] (double v) { return v == 0.0; }));

    // 512 is the largest size that is processed. Two channels give 1024 values, so y[1023] is the
    // last one, and mode 0 has no converter delay to hold back the first.
    hc_process_v2 (*state, x.data(), 512, 48000.0, 0.0, c.lb.data(), c.la.data(), c.rb.data(), c.ra.data(), y.data());
    EXPECT_EQ (y[0], 1.0);
    EXPECT_EQ (y[1023], 1.0);
}
} // namespace cascade_process_test
