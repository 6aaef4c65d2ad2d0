/*
 * Checks the true-peak path from the choice of oversampling factor through the interpolation
 * kernels to the peak in dB. Some tests look at the kernels or filters alone; others run a Core,
 * whose meter carries past input samples from one call to the next. That history is the shared
 * state most of the tests are about: it must join blocks without a seam, stay apart for different
 * factors, survive an empty block and not hold on to non-finite samples. The polyphase
 * interpolation is compared with the direct filters, which serve as its reference.
 */
#include <gtest/gtest.h>

#include "dsp/loudness/LoudnessCore.h"
#include "dsp/loudness/TruePeak.h"
#include "LoudnessTestSignals.h"

#include <cmath>
#include <limits>

namespace true_peak_test
{
using loudness_test::Core;

TEST (TruePeak, OversamplingFactorByRate)
{
    // The expected factor is the smallest power of two that lifts the rate to at least 192 kHz.
    // 47999 Hz x 4 falls just short and needs 8, while 48000 Hz x 4 = 192000 is enough. NaN must
    // give 1, so that it ends in a defined case.
    const struct { double rate; int factor; } cases[] = {
        { 1000.0, 256 }, { 1500.0, 128 }, { 2999.0, 128 }, { 3000.0, 64 }, { 8000.0, 32 }, { 16000.0, 16 },
        { 22050.0, 16 }, { 24000.0, 8 }, { 44100.0, 8 }, { 47999.0, 8 }, { 48000.0, 4 }, { 88200.0, 4 },
        { 96000.0, 2 }, { 176400.0, 2 }, { 192000.0, 1 }, { 384000.0, 1 },
        { std::numeric_limits<double>::quiet_NaN(), 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TruePeak::oversamplingFactor (c.rate), c.factor) << c.rate;
}

TEST (TruePeak, KernelsInterpolateAndPassEveryInputSample)
{
    for (int factor : { 2, 4, 8, 16, 256 })
    {
        const auto& h = TruePeak::kernel (factor);
        // The kernel has 24 taps for each output phase, and phase p uses the taps p, p + factor, p
        // + 2 x factor and so on.
        ASSERT_EQ ((int) h.size(), 24 * factor);
        EXPECT_EQ (h[0], 0.0);
        EXPECT_EQ (h[(size_t) (12 * factor)], 1.0);
        // Together with the two checks above, this covers all 24 taps of phase 0: only the centre
        // one is 1 and the rest are exactly 0. Phase 0 is therefore a pure delay of 12 input
        // samples, which keeps the result from falling below the sample peak.
        for (int k = 1; k < 12; ++k)
        {
            EXPECT_EQ (h[(size_t) (12 * factor + k * factor)], 0.0);
            EXPECT_EQ (h[(size_t) (12 * factor - k * factor)], 0.0);
        }
        for (int p = 0; p < factor; ++p)
        {
            double branch = 0.0;
            for (int i = p; i < 24 * factor; i += factor)
                branch += h[(size_t) i];
            // The taps of a phase add up to its gain for a constant input. Sums near 1 keep a
            // steady level from rippling between the phases.
            EXPECT_NEAR (branch, 1.0, 0.01) << factor << " " << p;
        }
    }
}

TEST (TruePeak, AnImpulseReadsExactlyZeroTwelveSamplesLater)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        // The three rates select the factors 8, 4 and 2, so the delay is checked with three
        // different kernels.
        Core core (rate);
        std::vector<float> block (8, 0.0f);
        block[3] = 1.0f;
        // The block with the impulse only sees the kernel's pre-ringing ...
        EXPECT_LT (core.truePeak (block.data(), block.data(), 8), -20.0) << rate;
        block[3] = 0.0f;
        // ... the next one holds input sample 15, twelve after it, which carries the impulse.
        const double peak = core.truePeak (block.data(), block.data(), 8);
        // The impulse at sample 3 leaves through the centre tap at sample 3 + 12 = 15, the last
        // one of the second block. That block is all zeros, so the impulse can come only from the
        // history, and the centre tap of exactly 1 allows an exact comparison with 0 dB.
        EXPECT_EQ (peak, 0.0) << rate;
    }
}

TEST (TruePeak, InterSamplePeakOfAQuarterRateSine)
{
    Core core (48000.0);
    std::vector<float> x (4800);
    // With a phase of 45 degrees each sample lands at about +0.707 or -0.707, while the crest of
    // 1.0 falls midway between two samples.
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (float) std::sin (M_PI / 2.0 * (double) i + M_PI / 4.0);
    double peak = -1000.0;
    // Each pass overwrites peak, so only the last block counts. It has 4800 - 9 x 512 = 192
    // frames, far from the abrupt start of the sine, which could disturb the reading.
    for (int start = 0; start < 4800; start += 512)
        peak = core.truePeak (x.data() + start, x.data() + start, std::min (512, 4800 - start));
    EXPECT_NEAR (peak, 0.0, 0.05);
    EXPECT_NEAR (20.0 * std::log10 (std::fabs (x[100])), -3.01, 0.01);
}

TEST (TruePeak, At192kHzTheSamplePeakAndSilenceIsMinusInfinity)
{
    Core core (192000.0);
    std::vector<float> l = { 0.1f, -0.5f, 0.25f }, r = { 0.0f, 0.3f, -0.2f };
    // The factor is 1 at this rate, so the result is the largest magnitude over both channels: the
    // -0.5 on the left, about -6.02 dB.
    EXPECT_DOUBLE_EQ (core.truePeak (l.data(), r.data(), 3), 20.0 * std::log10 (0.5));

    Core quiet (48000.0);
    std::vector<float> zeros (512, 0.0f);
    EXPECT_EQ (quiet.truePeak (zeros.data(), zeros.data(), 512), -std::numeric_limits<double>::infinity());
}

TEST (TruePeak, EmptyBlockLeavesTheHistory)
{
    Core core (48000.0);
    std::vector<float> x (64, 0.5f);
    core.truePeak (x.data(), x.data(), 64);
    // The history keeps 46 values per factor, enough for 23 past samples (24 taps less the current
    // one) in two channels. Row 6 belongs to factor 4, the one used at 48 kHz.
    const double before = core.meter().truePeakHistory[6 * 46 + 10];

    coder::array<double, 2> empty, result;
    empty.set_size (0, 2);
    core.meter().computeTruePeak (core.work.get(), empty, result);
    EXPECT_EQ (result.size (0), 0);
    EXPECT_EQ (result.size (1), 2);
    EXPECT_EQ (core.meter().truePeakHistory[6 * 46 + 10], before);
}

TEST (TruePeak, PolyphaseInterpolationEqualsTheZeroStuffedFilters)
{
    // interpolateTruePeak over blocks of 100, 1 and 899 frames against d/e/f_filter run on
    // the zero-stuffed signal in one call.
    const struct { double rate; int factor; void (*filter) (const coder::array<double, 2>&, const double*, coder::array<double, 2>&, double*); } cases[] = {
        { 44100.0, 8, coder::d_filter }, { 48000.0, 4, coder::e_filter }, { 96000.0, 2, coder::f_filter },
    };

    for (const auto& c : cases)
    {
        const int n = 1000;
        coder::array<double, 2> x, stuffed, reference;
        x.set_size (n, 2);
        stuffed.set_size (n * c.factor, 2);
        for (int i = 0; i < n; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                x.at (i, ch) = std::sin (0.37 * i + ch) * std::cos (0.011 * i);
                stuffed.at (i * c.factor, ch) = x.at (i, ch);
            }
        // A direct filter keeps one delay less than it has taps, for each of two channels: 2 x (24
        // x 8 - 1) = 382 values at factor 8.
        std::vector<double> zi ((size_t) (2 * (24 * c.factor - 1)), 0.0), zf (zi.size());
        c.filter (stuffed, zi.data(), reference, zf.data());

        Core core (c.rate);
        int start = 0;
        // The single-frame block is shorter than the 23 samples of history, so the history has to
        // be shifted along rather than replaced by the new block.
        for (int len : { 100, 1, 899 })
        {
            coder::array<double, 2> piece, y;
            piece.set_size (len, 2);
            for (int i = 0; i < len; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    piece.at (i, ch) = x.at (start + i, ch);
            core.meter().interpolateTruePeak (core.work.get(), piece, y);
            ASSERT_EQ (y.size (0), len * c.factor);
            for (int i = 0; i < len * c.factor; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    ASSERT_NEAR (y.at (i, ch), reference.at (start * c.factor + i, ch), 1e-12) << c.factor;
            start += len;
        }
    }
}

TEST (TruePeak, KernelFilterInPiecesEqualsWhole)
{
    // 48 taps is the kernel length for factor 2 (24 x 2), the one f_filter works with.
    const int n = 1000, taps = 48;
    coder::array<double, 2> x, whole;
    x.set_size (n, 2);
    for (int i = 0; i < 2 * n; ++i)
        x[i] = std::sin (0.1 * i);
    std::vector<double> zi ((size_t) (2 * (taps - 1)), 0.0), zf (zi.size());
    coder::f_filter (x, zi.data(), whole, zf.data());

    std::vector<double> state ((size_t) (2 * (taps - 1)), 0.0);
    int start = 0;
    for (int len : { 100, 1, 899 })
    {
        coder::array<double, 2> piece, y;
        piece.set_size (len, 2);
        for (int i = 0; i < len; ++i)
            for (int ch = 0; ch < 2; ++ch)
                piece.at (i, ch) = x.at (start + i, ch);
        std::vector<double> next (state.size());
        coder::f_filter (piece, state.data(), y, next.data());
        for (int i = 0; i < len; ++i)
            for (int ch = 0; ch < 2; ++ch)
                ASSERT_NEAR (y.at (i, ch), whole.at (start + i, ch), 1e-12);
        // The final delays of this piece become the initial delays of the next. Without this
        // hand-over each piece would start from silence and differ from the whole run.
        state = next;
        start += len;
    }
    for (size_t j = 0; j < zf.size(); ++j)
        EXPECT_NEAR (state[j], zf[j], 1e-12);
}

TEST (TruePeak, EachFactorContinuesFromItsOwnHistory)
{
    Core core (44100.0);
    std::vector<float> x (512, 0.25f);
    core.truePeak (x.data(), x.data(), 512);
    const double at441 = core.meter().truePeakHistory[5 * 46];

    // The rate has to be set before resetImpl, the same order as in the constructor of Core.
    core.pd->plugin.sampleRate = 48000.0;
    core.pd->plugin.resetImpl();
    std::vector<float> y (512, -0.5f);
    core.truePeak (y.data(), y.data(), 512);
    // Neither the reset nor the block at 48 kHz may touch row 5, which belongs to factor 8. Row 6
    // holds the plain input value -0.5, since the history stores input samples and not
    // interpolated ones.
    EXPECT_EQ (core.meter().truePeakHistory[5 * 46], at441);
    EXPECT_EQ (core.meter().truePeakHistory[6 * 46], -0.5);
}

TEST (TruePeak, NonFiniteSamplesDoNotStayInTheHistory)
{
    Core core (48000.0);
    std::vector<float> x (512, 0.5f);
    // Samples 500 and 501 are among the last 23 of the block, so they fall in the part that the
    // next call reads as history.
    x[500] = std::numeric_limits<float>::quiet_NaN();
    x[501] = std::numeric_limits<float>::infinity();
    core.truePeak (x.data(), x.data(), 512);
    std::vector<float> y (512, 0.5f);
    EXPECT_TRUE (std::isfinite (core.truePeak (y.data(), y.data(), 512)));
    // The call above has already filled the history with 0.5, so this one sees a constant signal.
    // A phase gain that is off by 1 % shifts the level by about 0.09 dB, which the tolerance of
    // 0.1 allows for.
    EXPECT_NEAR (core.truePeak (y.data(), y.data(), 512), 20.0 * std::log10 (0.5), 0.1);
}
} // namespace true_peak_test
