/*
 * Checks the two calculations behind the correction curve preview: resampling a left/right dB
 * curve onto a fixed linear frequency grid, and turning an impulse response into a magnitude
 * spectrum in dB. Both write into vectors supplied by the caller, and unusable input must leave
 * those vectors empty, not holding older data. Expected values come from closed forms or a direct
 * Fourier sum, not from stored results.
 */
#include <gtest/gtest.h>

#include "ui/correction/CorrectionCurvePreview.h"

#include <cmath>
#include <complex>
#include <random>

namespace correction_curve_preview_test
{
using namespace CorrectionCurvePreview;

TEST (CorrectionCurvePreview, TargetHas8193BinsHeldFlatBeyondTheCurve)
{
    const std::vector<float> f { 100.0f, 1000.0f, 10000.0f };
    const std::vector<float> l { 3.0f, -3.0f, 6.0f };
    const std::vector<float> r { -1.0f, 1.0f, -2.0f };

    std::vector<float> bf, bl, br;
    ASSERT_TRUE (resampleForTarget (f, l, r, bf, bl, br));
    ASSERT_EQ (bf.size(), 8193u);
    ASSERT_EQ (bl.size(), 8193u);
    ASSERT_EQ (br.size(), 8193u);

    EXPECT_FLOAT_EQ (bf[0], 0.0f);
    // Bins are spaced linearly with both ends included: 20000 / 8192 = 2.44140625 Hz per step.
    EXPECT_FLOAT_EQ (bf[1], 2.44140625f);
    EXPECT_FLOAT_EQ (bf[8192], 20000.0f);

    for (size_t i = 0; i < bf.size(); ++i)
    {
        if (bf[i] <= 100.0f)
        {
            EXPECT_FLOAT_EQ (bl[i], 3.0f) << bf[i];
            EXPECT_FLOAT_EQ (br[i], -1.0f) << bf[i];
        }
        else if (bf[i] >= 10000.0f)
        {
            EXPECT_FLOAT_EQ (bl[i], 6.0f) << bf[i];
            EXPECT_FLOAT_EQ (br[i], -2.0f) << bf[i];
        }
        else
        {
            // Linear in dB on a log axis: compare with the straight line between the neighbours.
            const bool lower = bf[i] <= 1000.0f;
            // At 316.2 Hz, for example, t is 0.5 and the left level is 3 - 6 * 0.5 = 0 dB. The
            // right channel is compared only on the flat ends.
            const float f0 = lower ? 100.0f : 1000.0f, f1 = lower ? 1000.0f : 10000.0f;
            const float l0 = lower ? 3.0f : -3.0f, l1 = lower ? -3.0f : 6.0f;
            const float t = std::log10 (bf[i] / f0) / std::log10 (f1 / f0);
            EXPECT_NEAR (bl[i], l0 + (l1 - l0) * t, 1e-4f) << bf[i];
        }
    }
}

TEST (CorrectionCurvePreview, UnusableCurvesGiveNoTarget)
{
    // The outputs start filled so that the emptiness check proves a failed call clears them.
    std::vector<float> bf { 1.0f }, bl { 1.0f }, br { 1.0f };

    EXPECT_FALSE (resampleForTarget ({ 100.0f }, { 1.0f }, { 1.0f }, bf, bl, br));
    EXPECT_TRUE (bf.empty() && bl.empty() && br.empty());

    EXPECT_FALSE (resampleForTarget ({ 100.0f, 200.0f }, { 1.0f }, { 1.0f, 2.0f }, bf, bl, br));
    EXPECT_FALSE (resampleForTarget ({ 100.0f, 200.0f }, { 1.0f, 2.0f }, { 1.0f, 2.0f, 3.0f }, bf, bl, br));
    EXPECT_TRUE (bf.empty() && bl.empty() && br.empty());
}

TEST (CorrectionCurvePreview, UnitImpulseIsFlatAtZeroDb)
{
    // A pure delay alters phase but not magnitude, so 0 dB is expected in each bin. Lengths 1, 8
    // and 1001 all give 1025 bins, that is 2048 / 2 + 1.
    for (size_t delay : { 0u, 7u, 1000u })
    {
        std::vector<float> ir (delay + 1, 0.0f);
        ir[delay] = 1.0f;

        std::vector<float> f, db;
        computeIRFrequencyResponse (ir, 48000.0f, f, db);

        ASSERT_EQ (f.size(), 1025u) << delay;
        ASSERT_EQ (db.size(), 1025u);
        EXPECT_FLOAT_EQ (f[1], 48000.0f / 2048.0f);
        EXPECT_FLOAT_EQ (f[1024], 24000.0f);
        for (auto v : db)
            ASSERT_NEAR (v, 0.0f, 1e-4f) << delay;
    }
}

TEST (CorrectionCurvePreview, ImpulseResponseSizesAndFloor)
{
    std::vector<float> f, db;

    computeIRFrequencyResponse (std::vector<float> (3000, 0.0f), 44100.0f, f, db);
    ASSERT_EQ (f.size(), 2049u); // 4096-point transform
    // Silence has no finite level in dB, so the spectrum stops at a floor of -200.
    for (auto v : db)
        ASSERT_FLOAT_EQ (v, -200.0f);

    // A length that is already a power of two is not doubled.
    computeIRFrequencyResponse (std::vector<float> (4096, 0.5f), 44100.0f, f, db);
    EXPECT_EQ (f.size(), 2049u);

    // Both vectors still hold 2049 entries here, so this also proves clearing.
    computeIRFrequencyResponse ({}, 48000.0f, f, db);
    EXPECT_TRUE (f.empty() && db.empty());
    computeIRFrequencyResponse ({ 1.0f }, 0.0f, f, db);
    EXPECT_TRUE (f.empty() && db.empty());
}

TEST (CorrectionCurvePreview, ImpulseResponseMatchesDirectTransform)
{
    std::mt19937 rng (7);
    std::normal_distribution<float> noise;
    std::vector<float> ir (300);
    for (auto& x : ir)
        x = noise (rng);

    std::vector<float> f, db;
    computeIRFrequencyResponse (ir, 48000.0f, f, db);
    ASSERT_EQ (db.size(), 1025u);

    const double pi = 3.14159265358979323846;
    // Bins 0 and 1024 are DC and Nyquist, the two ends of the spectrum. Summing 300 samples is
    // enough because zero padding adds nothing to the sum.
    for (size_t k : { 0u, 1u, 37u, 512u, 1024u })
    {
        std::complex<double> sum;
        for (size_t n = 0; n < ir.size(); ++n)
            sum += (double) ir[n] * std::polar (1.0, -2.0 * pi * (double) (k * n) / 2048.0);

        EXPECT_NEAR (db[k], 20.0 * std::log10 (std::abs (sum)), 1e-3) << "bin " << k;
    }
}
} // namespace correction_curve_preview_test
