#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "correction/BiquadTestHelpers.h"
#include "dsp/correction/BandGainSolver.h"
#include "dsp/correction/SosBandLayout.h"

namespace biquad_solver_test
{
using namespace biquadtest;

using Array93 = std::array<double, 93>;

struct Solved
{
    Array93 num {}, den {};
};

Solved solve (const std::vector<double>& targets, double rate, double layout)
{
    Solved s;
    gensosmagv2_acge3 (targets.data(), s.num.data(), s.den.data(), rate, layout);
    return s;
}

const double* centresOf (double layout) { return sosBandCentresHz (layout); }

// The pivoted-QR solve against numpy's SVD least squares (same matrices, independent solver)
// on random targets, across rates and both layouts.
TEST (BiquadSolver, MatchesNumpyLeastSquaresOnRandomTargets)
{
    const auto lines = goldenLines();
    int cases = 0;
    for (size_t i = 0; i + 3 < lines.size(); ++i)
    {
        if (lines[i].rfind ("solver ", 0) != 0)
            continue;
        const auto header = parseNumbers (lines[i].substr (7));
        const auto targets = parseNumbers (lines[i + 1]);
        const auto num = parseNumbers (lines[i + 2]);
        const auto den = parseNumbers (lines[i + 3]);
        ASSERT_EQ (targets.size(), 31u);
        ASSERT_EQ (num.size(), 93u);

        const auto s = solve (targets, header[0], header[1]);
        for (size_t k = 0; k < 93; ++k)
        {
            EXPECT_NEAR (s.num[k], num[k], 1.0e-9) << "rate " << header[0] << " element " << k;
            EXPECT_NEAR (s.den[k], den[k], 1.0e-9) << "rate " << header[0] << " element " << k;
        }
        ++cases;
    }
    EXPECT_EQ (cases, 10);
}

// The fit itself: within about 0.4 dB of the targets at the centres and 0.7 dB of the
// neighbour mean between them, and every section in the stored form.
TEST (BiquadSolver, FitsRandomTargetsAtCentresAndBetween)
{
    std::mt19937 rng (77);
    std::uniform_real_distribution<double> gain (-6.0, 6.0);
    const double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

    for (double layout : { 0.0, 1.0 })
        for (double rate : rates)
            for (int trial = 0; trial < 3; ++trial)
            {
                std::vector<double> t (31);
                for (auto& v : t)
                    v = gain (rng);
                const auto s = solve (t, rate, layout);
                const double* fc = centresOf (layout);

                double worstCentre = 0.0, worstBetween = 0.0;
                for (int k = 0; k < 31; ++k)
                {
                    worstCentre = std::max (worstCentre, std::abs (cascadeDb (s.num.data(), s.den.data(), fc[k], rate) - t[(size_t) k]));
                    if (k < 30)
                    {
                        const double f = std::sqrt (fc[k] * fc[k + 1]);
                        const double mean = (t[(size_t) k] + t[(size_t) k + 1]) / 2.0;
                        worstBetween = std::max (worstBetween, std::abs (cascadeDb (s.num.data(), s.den.data(), f, rate) - mean));
                    }
                }
                EXPECT_LT (worstCentre, 0.45) << "rate " << rate << " layout " << layout;
                EXPECT_LT (worstBetween, 0.75) << "rate " << rate << " layout " << layout;

                for (int j = 0; j < 31; ++j)
                {
                    EXPECT_EQ (s.den[(size_t) j], 1.0);
                    EXPECT_EQ (s.den[(size_t) j + 31], s.num[(size_t) j + 31]);
                }
            }
}

TEST (BiquadSolver, NearlyFlatTargetsGiveIdentitySections)
{
    for (double level : { 0.0, 9.0e-10, -9.0e-10 })
    {
        const auto s = solve (std::vector<double> (31, level), 48000.0, 0.0);
        for (int i = 0; i < 93; ++i)
        {
            EXPECT_EQ (s.num[(size_t) i], i < 31 ? 1.0 : 0.0);
            EXPECT_EQ (s.den[(size_t) i], i < 31 ? 1.0 : 0.0);
        }
    }

    // Just above the threshold the fit runs: real peaking sections, nearly 0 dB.
    const auto s = solve (std::vector<double> (31, 2.0e-9), 48000.0, 0.0);
    EXPECT_NE (s.num[31], 0.0);
    EXPECT_NEAR (cascadeDb (s.num.data(), s.den.data(), 1000.0, 48000.0), 0.0, 1.0e-6);
}

// One band raised: the first fit's shape, including a tiny gain that the refinement floor lifts.
TEST (BiquadSolver, FirstFitOfASingleBand)
{
    const double rate = 48000.0;
    const double* fc = sosStandardCentresHz.data();
    const double* bw = sosStandardBandwidths.data();
    std::array<double, 31> wc, delta, gains;
    std::array<double, 61> wd, t {};
    std::array<double, 31> targets {};
    targets[15] = 1.0;
    for (int k = 0; k < 31; ++k)
    {
        wc[(size_t) k] = 2.0 * pi * fc[k] / rate;
        delta[(size_t) k] = bw[k] / rate;
        wd[(size_t) (2 * k)] = wc[(size_t) k];
        t[(size_t) (2 * k)] = targets[(size_t) k];
        if (k < 30)
        {
            wd[(size_t) (2 * k + 1)] = 2.0 * pi * std::sqrt (fc[k] * fc[k + 1]) / rate;
            t[(size_t) (2 * k + 1)] = (targets[(size_t) k] + targets[(size_t) k + 1]) / 2.0;
        }
    }
    gains.fill (7.079457843841379);
    std::array<double, 61 * 31> matrix;
    std::array<double, 31> x;
    gensosmagv2_interactionMatrix (gains.data(), wc.data(), wd.data(), delta.data(), matrix.data());
    gensosmagv2_mldivide (matrix.data(), t.data(), x.data());

    EXPECT_NEAR (x[15], 1.38, 0.01);
    EXPECT_NEAR (x[14], -0.46, 0.01);
    EXPECT_NEAR (x[16], -0.46, 0.01);
    EXPECT_LT (x[30], 0.0);
    EXPECT_GT (x[30], -1.0e-6); // about -7e-7 dB: enters the refinement as +1e-6 dB
    for (int k : { 0, 5, 10, 20, 25 })
        EXPECT_LE (x[(size_t) k], 0.0) << k;

    const auto s = solve (std::vector<double> (targets.begin(), targets.end()), rate, 0.0);
    EXPECT_NEAR (cascadeDb (s.num.data(), s.den.data(), fc[15], rate), 1.0, 0.05);
    EXPECT_NEAR (cascadeDb (s.num.data(), s.den.data(), fc[5], rate), 0.0, 0.05);
}

// A rank-deficient matrix (two equal columns) still gets a least-squares solution, with the
// dependent unknown set to 0.
TEST (BiquadSolver, RankDeficientSolveIsABasicLeastSquaresSolution)
{
    std::mt19937 rng (5);
    std::uniform_real_distribution<double> u (-1.0, 1.0);
    std::array<double, 61 * 31> a;
    std::array<double, 61> t;
    for (auto& v : a)
        v = u (rng);
    for (auto& v : t)
        v = u (rng);
    std::copy (a.begin() + 61 * 5, a.begin() + 61 * 6, a.begin() + 61 * 6);

    std::array<double, 31> x;
    gensosmagv2_mldivide (a.data(), t.data(), x.data());

    EXPECT_TRUE (x[5] == 0.0 || x[6] == 0.0);
    EXPECT_FALSE (x[5] == 0.0 && x[6] == 0.0);

    // Normal equations: A^T (A x - t) = 0.
    std::array<double, 61> r;
    for (int i = 0; i < 61; ++i)
    {
        r[(size_t) i] = -t[(size_t) i];
        for (int j = 0; j < 31; ++j)
            r[(size_t) i] += a[(size_t) (i + 61 * j)] * x[(size_t) j];
    }
    for (int j = 0; j < 31; ++j)
    {
        double g = 0.0;
        for (int i = 0; i < 61; ++i)
            g += a[(size_t) (i + 61 * j)] * r[(size_t) i];
        EXPECT_NEAR (g, 0.0, 1.0e-10) << j;
    }
}

// Centres at or above the design rate's Nyquist frequency need no special handling.
TEST (BiquadSolver, CentreAboveNyquistStillSolves)
{
    std::vector<double> t (31, 2.0);
    t[30] = -3.0;
    const auto s = solve (t, 32000.0, 0.0); // band 30 at 20,160 Hz lies above 16 kHz
    EXPECT_GT (2.0 * pi * 20160.0 / 32000.0, pi);
    for (double v : s.num)
        EXPECT_TRUE (std::isfinite (v));
    EXPECT_NEAR (cascadeDb (s.num.data(), s.den.data(), 1000.0, 32000.0), 2.0, 0.5);
}

// Each section is the RBJ cookbook peaking EQ with A = sqrt(G) and alpha / A = beta, and it
// reaches G^0.4 exactly a digital bandwidth apart, G at the centre, 1 at 0 Hz and Nyquist.
TEST (BiquadPeakingSection, IsTheCookbookPeakingEqWithItsBandEdges)
{
    struct Case
    {
        double gainDb, centreHz, bandwidthRad, rate;
    };
    const Case cases[] = {
        { 6.0, 1000.0, 2929.220990207123, 48000.0 },
        { -9.0, 125.0, 366.1840397024263, 44100.0 },
        { 12.0, 16000.0, 35745.04121254467, 192000.0 },
        { -3.0, 28.0, 129.09807224154127, 176400.0 },
        { 0.5, 8000.0, 20518.037952468967, 96000.0 },
        { -17.0, 4000.0, 11718.140597889927, 44100.0 },
    };

    for (const auto& c : cases)
    {
        const double g = std::pow (10.0, c.gainDb / 20.0);
        const double w0 = 2.0 * pi * c.centreHz / c.rate;
        const double delta = c.bandwidthRad / c.rate;
        const auto s = gensosmagv2_peakingSection (g, w0, delta);

        // Cookbook: b = [1 + alpha A, -2 cos w0, 1 - alpha A], a = [1 + alpha/A, -2 cos w0, 1 - alpha/A].
        const double A = std::pow (10.0, c.gainDb / 40.0);
        const double betaFromA2 = (1.0 - s.a2) / (1.0 + s.a2);
        const double alpha = A * betaFromA2;
        const double a0 = 1.0 + alpha / A;
        EXPECT_NEAR (s.b0, (1.0 + alpha * A) / a0, 1.0e-12);
        EXPECT_NEAR (s.b1, -2.0 * std::cos (w0) / a0, 1.0e-12);
        EXPECT_NEAR (s.b2, (1.0 - alpha * A) / a0, 1.0e-12);
        EXPECT_NEAR (s.a1, -2.0 * std::cos (w0) / a0, 1.0e-12);

        const auto magDb = [&] (double w)
        {
            const std::complex<double> z1 = std::polar (1.0, -w);
            return 20.0 * std::log10 (std::abs ((s.b0 + s.b1 * z1 + s.b2 * z1 * z1) / (1.0 + s.a1 * z1 + s.a2 * z1 * z1)));
        };
        EXPECT_NEAR (magDb (w0), c.gainDb, 1.0e-9);
        EXPECT_NEAR (magDb (0.0), 0.0, 1.0e-8);
        EXPECT_NEAR (magDb (pi), 0.0, 1.0e-8);

        // Band edges where the gain is 0.4 of the dB gain, one on each side of the centre.
        const double edgeDb = 0.4 * c.gainDb;
        const auto findEdge = [&] (double lo, double hi)
        {
            for (int i = 0; i < 200; ++i)
            {
                const double mid = 0.5 * (lo + hi);
                const bool loInside = std::abs (magDb (lo)) > std::abs (edgeDb);
                const bool midInside = std::abs (magDb (mid)) > std::abs (edgeDb);
                (loInside == midInside ? lo : hi) = mid;
            }
            return 0.5 * (lo + hi);
        };
        const double lower = findEdge (1.0e-9, w0);
        const double upper = findEdge (w0, pi - 1.0e-9);
        EXPECT_NEAR (upper - lower, delta, 1.0e-9) << c.centreHz;
    }

    const auto unity = gensosmagv2_peakingSection (1.0, 1.0, 0.3);
    EXPECT_NEAR (unity.b0, 1.0, 1.0e-15);
    EXPECT_NEAR (unity.b2, unity.a2, 1.0e-15);
}
} // namespace biquad_solver_test
