/*
 * Checks the FIR design at its edges: flat curves, lengths from 2 to 65536, unequal or swapped
 * channels, and the curve sampling and window helpers on their own. The design tests hand dB
 * curves, a phase mode, a length N and a sample rate to runDesign, then inspect four output
 * arrays. Mode 1 fills the linear-phase pair, mode 2 the minimum-phase pair and mode 3 both. Each
 * filled pair is scaled so that left and right energy add up to 2, which explains the unit pulses
 * and the square-root factors below.
 */
#include "FirDesignTestSupport.h"

#include "dsp/fir_design/PostdspIrCurve.h"
#include "dsp/fir_design/PostdspIrKaiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace fir_design_edge_case_test
{
using namespace mendora::test::fir;

// End value of a Kaiser window with beta 6: I0(0) / I0(6) = 1 / 67.234, about 0.0149.
constexpr double kaiserEnd = 1.0 / 67.23440697647798;

// Sum of squares over the first `length` entries only, because the rest of an output array holds
// the marker and would swamp the result.
double energyOf (const std::vector<double>& values, int length)
{
    double sum = 0.0;

    for (int i = 0; i < length; ++i)
        sum += values[(std::size_t) i] * values[(std::size_t) i];

    return sum;
}

// Every entry from `length` onwards still holds the marker the outputs started with.
bool untouchedFrom (const std::vector<double>& values, int length)
{
    return std::all_of (values.begin() + length, values.end(),
                        [] (double v) { return v == DesignOutputs::untouched; });
}

bool allZero (const std::vector<double>& values, int length)
{
    // Compares exactly, since a pair that is not designed must be written as true zeros, neither
    // rounding residue nor the marker.
    return std::all_of (values.begin(), values.begin() + length, [] (double v) { return v == 0.0; });
}

// A unit pulse at `at` to rounding, zeros elsewhere.
void expectUnitPulse (const std::vector<double>& values, int length, int at)
{
    for (int i = 0; i < length; ++i)
        ASSERT_NEAR (values[(std::size_t) i], i == at ? 1.0 : 0.0, 1e-12) << "index " << i;
}

struct FlatCase
{
    // The mode is a double, so fractional values such as 1.5 can be passed and must select
    // nothing.
    double leftDb, rightDb, phaseMode;
    int n;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as FlatCase.
void PrintTo (const FlatCase& c, std::ostream* os)
{
    *os << "left " << c.leftDb << " dB, right " << c.rightDb << " dB, mode " << c.phaseMode << ", N " << c.n;
}

class FlatCurves : public ::testing::TestWithParam<FlatCase>
{
};

// Flat curves design pulses: linear at N/2, minimum at 0; the level common to both curves
// never reaches the output, and the other pair stays zero with length N.
TEST_P (FlatCurves, GiveUnitPulsesWhereEachPhaseExpectsThem)
{
    const auto c = GetParam();
    Scratch scratch;
    DesignOutputs out;
    runDesign (scratch, flatCurve (c.leftDb), flatCurve (c.rightDb), c.phaseMode, c.n, 48000.0, out);

    EXPECT_EQ (out.linearLeftLength, c.n);
    EXPECT_EQ (out.linearRightLength, c.n);
    EXPECT_EQ (out.minimumLeftLength, c.n);
    EXPECT_EQ (out.minimumRightLength, c.n);

    // Modes 0, 1.5 and 4 match neither line, so both pairs are expected to be zero while their
    // lengths are still N.
    const bool linear = c.phaseMode == 1.0 || c.phaseMode == 3.0;
    const bool minimum = c.phaseMode == 2.0 || c.phaseMode == 3.0;

    for (const auto* array : { &out.linearLeft, &out.linearRight, &out.minimumLeft, &out.minimumRight })
        EXPECT_TRUE (untouchedFrom (*array, c.n));

    if (linear)
    {
        // Equal channels share the energy of 2, one each, so the pulse height is 1 whether the
        // curves sit at 12 dB or at -30 dB.
        expectUnitPulse (out.linearLeft, c.n, c.n / 2);
        expectUnitPulse (out.linearRight, c.n, c.n / 2);
    }
    else
    {
        EXPECT_TRUE (allZero (out.linearLeft, c.n));
        EXPECT_TRUE (allZero (out.linearRight, c.n));
    }

    if (minimum)
    {
        expectUnitPulse (out.minimumLeft, c.n, 0);
        expectUnitPulse (out.minimumRight, c.n, 0);
    }
    else
    {
        EXPECT_TRUE (allZero (out.minimumLeft, c.n));
        EXPECT_TRUE (allZero (out.minimumRight, c.n));
    }
}

// Besides ordinary powers of two, the lengths cover 2, the even non-powers 1000 and 65534, and
// 65536.
INSTANTIATE_TEST_SUITE_P (
    Cases, FlatCurves,
    ::testing::Values (FlatCase { 0.0, 0.0, 1.0, 4096 }, FlatCase { 0.0, 0.0, 2.0, 4096 },
                       FlatCase { 12.0, 12.0, 1.0, 4096 }, FlatCase { 12.0, 12.0, 2.0, 4096 },
                       FlatCase { -30.0, -30.0, 3.0, 8 }, FlatCase { 0.0, 0.0, 3.0, 2 },
                       FlatCase { 0.0, 0.0, 0.0, 64 }, FlatCase { 0.0, 0.0, 4.0, 64 },
                       FlatCase { 0.0, 0.0, 1.5, 64 }, FlatCase { 0.0, 0.0, 2.0, 1000 },
                       FlatCase { 0.0, 0.0, 1.0, 65536 }, FlatCase { 6.0, 6.0, 3.0, 65536 },
                       FlatCase { -6.0, -6.0, 3.0, 65534 }));

TEST (FirDesignOutputStage, KeepsTheRatioBetweenChannelsAtCombinedEnergyTwo)
{
    Scratch scratch;

    for (double mode : { 1.0, 2.0 })
    {
        SCOPED_TRACE (mode);
        DesignOutputs out;
        runDesign (scratch, flatCurve (20.0 * std::log10 (2.0)), flatCurve (0.0), mode, 4096, 48000.0, out);

        const auto& left = mode == 1.0 ? out.linearLeft : out.minimumLeft;
        const auto& right = mode == 1.0 ? out.linearRight : out.minimumRight;
        const auto peakIndex = mode == 1.0 ? 2048u : 0u;

        // Left has gain 2 and right gain 1, so their energies are 4 and 1. One scale g for both
        // needs 5 * g * g = 2, giving g = sqrt(0.4), and the energies become 1.6 and 0.4.
        EXPECT_NEAR (left[peakIndex], 2.0 * std::sqrt (0.4), 1e-12); // 1.2649
        EXPECT_NEAR (right[peakIndex], std::sqrt (0.4), 1e-12);      // 0.6325
        EXPECT_NEAR (energyOf (left, 4096), 1.6, 1e-12);
        EXPECT_NEAR (energyOf (right, 4096), 0.4, 1e-12);
    }
}

TEST (FirDesignOutputStage, BothModeNormalisesEachPairOnItsOwnAndMatchesSingleModes)
{
    Curve left, right;

    // Left ripples between -4 and 4 dB while right climbs from -8 to about 8.4 dB, so the channels
    // differ in both shape and level.
    for (int i = 0; i < ZARO_PostDSPEQ::PostDspIr::GRID_POINTS; ++i)
    {
        left[(std::size_t) i] = 4.0 * std::cos (i * 0.01);
        right[(std::size_t) i] = -8.0 + 0.002 * i;
    }

    Scratch scratch;
    DesignOutputs both, linearOnly, minimumOnly;
    runDesign (scratch, left, right, 3.0, 1024, 44100.0, both);
    runDesign (scratch, left, right, 1.0, 1024, 44100.0, linearOnly);
    runDesign (scratch, left, right, 2.0, 1024, 44100.0, minimumOnly);

    // Equality is exact on purpose. Designing both phases in one call must repeat the single-mode
    // arithmetic bit for bit, and a scale shared between the two pairs would break it. The three
    // runs also reuse one Scratch, so values left by an earlier run must not leak into a later
    // one.
    EXPECT_EQ (both.linearLeft, linearOnly.linearLeft);
    EXPECT_EQ (both.linearRight, linearOnly.linearRight);
    EXPECT_EQ (both.minimumLeft, minimumOnly.minimumLeft);
    EXPECT_EQ (both.minimumRight, minimumOnly.minimumRight);
    EXPECT_NEAR (energyOf (both.linearLeft, 1024) + energyOf (both.linearRight, 1024), 2.0, 1e-12);
    EXPECT_NEAR (energyOf (both.minimumLeft, 1024) + energyOf (both.minimumRight, 1024), 2.0, 1e-12);
}

TEST (FirDesignChannels, SwappingCurvesSwapsOutputsAndEqualCurvesGiveEqualOutputs)
{
    Curve shaped, other;

    for (int i = 0; i < ZARO_PostDSPEQ::PostDspIr::GRID_POINTS; ++i)
    {
        // A 10 dB bump centred on grid point 400, which is 400 * 2.44140625 = 976.6 Hz.
        shaped[(std::size_t) i] = 10.0 * std::exp (-std::pow ((i - 400.0) / 60.0, 2.0));
        other[(std::size_t) i] = -2.0 * std::sin (i * 0.002);
    }

    Scratch scratch;
    DesignOutputs forward, swapped, same;
    runDesign (scratch, shaped, other, 3.0, 2048, 48000.0, forward);
    runDesign (scratch, other, shaped, 3.0, 2048, 48000.0, swapped);
    runDesign (scratch, shaped, shaped, 3.0, 2048, 48000.0, same);

    // Exact equality requires both channels to go through identical operations and the common
    // scale not to depend on which curve comes first.
    EXPECT_EQ (forward.linearLeft, swapped.linearRight);
    EXPECT_EQ (forward.linearRight, swapped.linearLeft);
    EXPECT_EQ (forward.minimumLeft, swapped.minimumRight);
    EXPECT_EQ (same.minimumLeft, same.minimumRight);
    EXPECT_EQ (same.linearLeft, same.linearRight);

    // Linear phase: the largest value sits at N/2; minimum phase: the response starts at once.
    const auto peak = std::max_element (forward.linearLeft.begin(), forward.linearLeft.begin() + 2048,
                                        [] (double a, double b) { return std::abs (a) < std::abs (b); });
    EXPECT_EQ (peak - forward.linearLeft.begin(), 1024);
    // The first 64 of 2048 samples must carry more than half of the energy.
    EXPECT_GT (energyOf (forward.minimumLeft, 64), 0.5 * energyOf (forward.minimumLeft, 2048));
}

TEST (FirDesignCurveSampling, FloorsAfterInterpolating)
{
    // With 5 bins at 9.765625 Hz, bin 1 lies exactly halfway between grid points 0 and 1.
    auto curve = flatCurve (0.0);
    curve[0] = -200.0;
    double magnitude[5] = {};
    // Five bins span 0 Hz to half the rate, so they lie 9.765625 / 8 = 1.2207 Hz apart, half a
    // grid step.
    genfirpv1_sampleCurve (curve.data(), 5, 9.765625, magnitude);

    // The -200 dB point is raised to the floor of -100 dB, a magnitude of 1e-5.
    EXPECT_DOUBLE_EQ (magnitude[0], 1e-5);
    // Interpolation gives (-200 + 0) / 2 = -100 dB. Applying the floor to the grid points first
    // would give -50 dB, about 0.00316.
    EXPECT_DOUBLE_EQ (magnitude[1], 1e-5); // -100 dB, not -50 dB
    EXPECT_DOUBLE_EQ (magnitude[2], 1.0);
}

TEST (FirDesignCurveSampling, HoldsTheLastGridValueAboveTwentyKilohertz)
{
    auto curve = flatCurve (0.0);
    curve[8192] = 6.0;
    std::vector<double> magnitude (2049);
    genfirpv1_sampleCurve (curve.data(), 2049, 96000.0, magnitude.data());

    // Bins at k * 23.4375 Hz: 20 kHz is bin 853.33, so bin 854 is the first above the grid.
    const double last = std::pow (10.0, 6.0 / 20.0);
    // Bin 853 is 19992.19 Hz, at grid position 8188.8. Both of its neighbours are 0 dB, so the
    // raised last point does not affect it yet.
    EXPECT_DOUBLE_EQ (magnitude[853], 1.0);

    for (int k = 854; k < 2049; ++k)
        ASSERT_DOUBLE_EQ (magnitude[(std::size_t) k], last) << k;
}

TEST (FirDesignCurveSampling, InterpolatesInDecibelsBetweenGridPoints)
{
    // N = 4,096 at 48 kHz: bins 11.71875 Hz apart, bin 1 at grid position 5.8 (1-based), that is
    // 80% of the way from grid point 4 to grid point 5.
    Curve curve;

    for (int i = 0; i < ZARO_PostDSPEQ::PostDspIr::GRID_POINTS; ++i)
        curve[(std::size_t) i] = (i % 2 == 0) ? -10.0 : 10.0;

    double magnitude[2] = {};
    // With two bins the spacing is half the rate, hence the factor 2.
    genfirpv1_sampleCurve (curve.data(), 2, 2.0 * 11.71875, magnitude);

    EXPECT_DOUBLE_EQ (magnitude[0], std::pow (10.0, -0.5));
    // This is 6 dB, a magnitude of about 1.995. Interpolating magnitudes instead of decibels would
    // give about 2.593.
    EXPECT_NEAR (magnitude[1], std::pow (10.0, (-10.0 + 20.0 * 0.8) / 20.0), 1e-12);
}

TEST (FirDesignWindow, IsKaiserSixNormalisedByItsPeak)
{
    EXPECT_EQ (genfirpv1_besselI0 (0.0), 1.0);
    EXPECT_NEAR (genfirpv1_besselI0 (6.0), 67.23440697647798, 1e-13);
    EXPECT_NEAR (genfirpv1_besselI0 (1.0), 1.2660658777520082, 1e-15);
    EXPECT_NEAR (genfirpv1_besselI0 (2.5), 3.2898391440501231, 1e-14);

    std::vector<double> window (9);
    genfirpv1_kaiserWindow (window.data(), 9);
    EXPECT_EQ (window[0], kaiserEnd);
    EXPECT_EQ (window[8], kaiserEnd);
    EXPECT_NEAR (window[4], 1.0, 1e-15);

    // A window of length 2 consists of its two ends only and never reaches the peak of 1. The
    // other seven entries keep their earlier values.
    genfirpv1_kaiserWindow (window.data(), 2);
    EXPECT_EQ (window[0], kaiserEnd);
    EXPECT_EQ (window[1], kaiserEnd);

    // The tail window is the falling half: 1 at the start, the symmetric window's values
    // from its centre outwards, towards 1/I0(6) at the end.
    std::vector<double> tail (8), symmetric (17);
    // The 17-point window has its centre at index 8, so tail[i] corresponds to symmetric[8 + i].
    genfirpv1_kaiserTailWindow (tail.data(), 8);
    genfirpv1_kaiserWindow (symmetric.data(), 17);
    EXPECT_EQ (tail[0], 1.0);

    for (int i = 1; i < 8; ++i)
    {
        EXPECT_NEAR (tail[(std::size_t) i], symmetric[(std::size_t) (8 + i)], 1e-15);
        EXPECT_LT (tail[(std::size_t) i], tail[(std::size_t) (i - 1)]);
    }

    // The tail stops one step before the symmetric window's last point, so its final value is
    // still above the end value.
    EXPECT_GT (tail[7], kaiserEnd);
}

TEST (FirDesignSizeTwo, FollowsTheClosedForms)
{
    // N = 2: bin 0 and the Nyquist bin only; curves give magnitudes 2 and 0.5 (left), 1 and 1.
    auto left = flatCurve (20.0 * std::log10 (2.0));
    auto right = flatCurve (0.0);
    // At 48 kHz the Nyquist bin is 24 kHz, beyond the grid, so it takes this last grid value while
    // bin 0 takes the first.
    left[8192] = 20.0 * std::log10 (0.5);

    Scratch scratch;
    DesignOutputs out;
    runDesign (scratch, left, right, 3.0, 2, 48000.0, out);

    // With x = [(m0 + m1)/2, (m0 - m1)/2] (left (1.25, 0.75), right (1, 0)), before the pair
    // is normalised: linear [x1, x0]/I0(6); minimum [x0, x1 * tail], the first pass being x
    // and the tail window [1, tail] (a second pass over two positive values returns them).
    const double g = std::sqrt (2.0 / (1.25 * 1.25 + 0.75 * 0.75 + 1.0));
    EXPECT_NEAR (out.linearLeft[0], 0.75 * g, 1e-14);
    EXPECT_NEAR (out.linearLeft[1], 1.25 * g, 1e-14);
    EXPECT_NEAR (out.linearRight[0], 0.0, 1e-14);
    EXPECT_NEAR (out.linearRight[1], g, 1e-14);

    // The tail window weights the two samples differently, so its second value does not cancel and
    // has to appear in gm as well.
    const double tail = genfirpv1_besselI0 (6.0 * std::sqrt (0.75)) / 67.23440697647798;
    const double gm = std::sqrt (2.0 / (1.25 * 1.25 + 0.75 * tail * 0.75 * tail + 1.0));
    EXPECT_NEAR (out.minimumLeft[0], 1.25 * gm, 1e-12);
    EXPECT_NEAR (out.minimumLeft[1], 0.75 * tail * gm, 1e-12);
    EXPECT_NEAR (out.minimumRight[0], gm, 1e-12);
    EXPECT_NEAR (out.minimumRight[1], 0.0, 1e-12);
    EXPECT_TRUE (untouchedFrom (out.minimumRight, 2));
}
} // namespace fir_design_edge_case_test
