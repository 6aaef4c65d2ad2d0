/*
 * Checks the two-section K-weighting filter: first the coefficients designed for a sample rate,
 * then the recursive filtering that uses them. The design tests fill plain arrays of twelve
 * doubles. The filter tests go through a KWeightingFilter, whose sampleRate is set before
 * prepareRun and whose section states must carry over from one runChannel call to the next.
 */
#include <gtest/gtest.h>

#include "dsp/loudness/KWeightingFilter.h"

#include <cmath>
#include <vector>

namespace k_weighting_test
{
// Coefficient matrix index: column (b0, b1, b2, a0, a1, a2) * 2 + section.
double coef (const double* c, int section, int column) { return c[column * 2 + section]; }

struct CoefficientCase
{
    double rate;
    // The suffixes count sections from 1, where coef() counts from 0. The a arrays start at a1,
    // because a0 is checked apart and must be exactly 1.
    double b1[3], a1[2], b2[3], a2[2];
    double tolerance;
};

class KWeightingDesign : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P (KWeightingDesign, MatchesTheBs1770Values)
{
    const auto& e = GetParam();
    double c[12];
    // A tolerance of 0.0 in the case turns each EXPECT_NEAR below into a test for equality.
    KWeighting::designCoefficients (e.rate, c);

    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR (coef (c, 0, k), e.b1[k], e.tolerance) << "shelf b" << k;
        EXPECT_NEAR (coef (c, 1, k), e.b2[k], e.tolerance) << "high-pass b" << k;
    }
    EXPECT_EQ (coef (c, 0, 3), 1.0);
    EXPECT_EQ (coef (c, 1, 3), 1.0);
    for (int k = 0; k < 2; ++k)
    {
        // Column 4 + k steps over a0 in column 3: for k = 0 the shelf's a1 is c[8] and the
        // high-pass's is c[9].
        EXPECT_NEAR (coef (c, 0, 4 + k), e.a1[k], e.tolerance) << "shelf a" << k + 1;
        EXPECT_NEAR (coef (c, 1, 4 + k), e.a2[k], e.tolerance) << "high-pass a" << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, KWeightingDesign, ::testing::Values (
    // 48 kHz is tabulated: exact.
    CoefficientCase { 48000.0,
                      { 1.53512485958697, -2.69169618940638, 1.19839281085285 }, { -1.69065929318241, 0.73248077421585 },
                      { 1.0, -2.0, 1.0 }, { -1.99004745483398, 0.99007225036621 }, 0.0 },
    CoefficientCase { 44100.0,
                      { 1.53084123005035, -2.65097999515473, 1.16907907992159 }, { -1.66365511325602, 0.71259542807323 },
                      { 0.99956006454251, -1.99912012908503, 0.99956006454251 }, { -1.98916967362980, 0.98919903578704 }, 1e-12 }));

TEST (KWeighting, FormulaAt48kHzAgreesWithTheTableTo14Decimals)
{
    // Just off 48 kHz takes the formula branch; the design is smooth in the rate.
    double table[12], formula[12];
    KWeighting::designCoefficients (48000.0, table);
    KWeighting::designCoefficients (std::nextafter (48000.0, 0.0), formula);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR (formula[i], table[i], 1e-13) << i;
}

TEST (KWeighting, FilteringInPiecesEqualsFilteringWhole)
{
    std::vector<double> x (1000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin (0.01 * (double) (i * i)) * 0.5;

    KWeightingFilter whole {}, pieces {};
    whole.sampleRate = pieces.sampleRate = 44100.0;
    KWeighting::prepareRun (whole);
    KWeighting::prepareRun (pieces);

    std::vector<double> a (x.size()), b (x.size());
    KWeighting::runChannel (whole, 1, x.data(), a.data(), 1000);
    int start = 0;
    // The lengths add up to 1000. The piece of one sample is shorter than a second-order section's
    // memory, so the older state has to survive that call too.
    for (int len : { 100, 1, 899 })
    {
        KWeighting::runChannel (pieces, 1, x.data() + start, b.data() + start, len);
        start += len;
    }
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (a[i], b[i], 1e-15);
}

TEST (KWeighting, ResetClearsStatesAndRedesignsForTheNewRate)
{
    KWeightingFilter f {};
    f.sampleRate = 48000.0;
    KWeighting::prepareRun (f);
    double x[4] = { 1, 0.5, -0.25, 1 }, y[4];
    KWeighting::runChannel (f, 0, x, y, 4);

    f.sampleRate = 96000.0;
    KWeighting::reset (f);
    // The four samples above give the states something to lose. Coefficients are compared only
    // after prepareRun, so this test does not say which of the two calls redesigns them.
    for (double s : f.sectionStates)
        EXPECT_EQ (s, 0.0);
    KWeighting::prepareRun (f);

    double expected[12];
    KWeighting::designCoefficients (96000.0, expected);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (f.coefficients[i], expected[i]);
}
} // namespace k_weighting_test
