#include <gtest/gtest.h>

#include "ui/correction/GridAxisMath.h"

#include <cmath>
#include <limits>

namespace grid_axis_math_test
{
struct StepCase
{
    float span;
    bool fine;
    float plotHeight;
    float expected;
};

TEST (GridAxisMath, DbGridStepFollowsSpanAndLineDensity)
{
    const StepCase cases[] = {
        { 12.0f, false, 200.0f, 2.0f },  // 12 lines allowed, 6 needed
        { 12.0f, false, 40.0f, 10.0f },  // only 2 lines allowed
        { 4.0f, true, 0.0f, 0.5f },      // no plot yet: the base step
        { 10.0f, true, 0.0f, 1.0f },
        { 20.0f, true, 0.0f, 2.0f },
        { 30.0f, true, 0.0f, 2.0f },     // fine only up to 20 dB
        { 60.0f, false, 0.0f, 5.0f },
        { 150.0f, false, 0.0f, 10.0f },
        { 10.0f, true, 480.0f, 1.0f },   // 30 lines allowed, base kept
        { 190.0f, false, 40.0f, 50.0f },  // nothing fits: max(base, 50)
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (GridAxisMath::chooseDbGridStep (c.span, c.fine, c.plotHeight), c.expected)
            << "span " << c.span << " fine " << c.fine << " height " << c.plotHeight;
}

TEST (GridAxisMath, FrequencyMapPlacesOneKilohertzByWarp)
{
    const float left = 50.0f, width = 1000.0f;

    EXPECT_NEAR (GridAxisMath::frequencyToX (1000.0f, 20.0f, 20000.0f, 0.0f, left, width), left + 0.35f * width, 1e-3f);
    EXPECT_NEAR (GridAxisMath::frequencyToX (1000.0f, 20.0f, 20000.0f, -1.0f, left, width), left + 0.69f * width, 1e-3f);
    EXPECT_NEAR (GridAxisMath::frequencyToX (1000.0f, 20.0f, 20000.0f, 1.0f, left, width), left + 0.05f * width, 1e-3f);

    EXPECT_FLOAT_EQ (GridAxisMath::frequencyToX (20.0f, 20.0f, 20000.0f, 0.0f, left, width), left);
    EXPECT_FLOAT_EQ (GridAxisMath::frequencyToX (20000.0f, 20.0f, 20000.0f, 0.0f, left, width), left + width);

    // Below the range, zero, negative and non-finite all land on the left edge; above on the right.
    for (float hz : { 10.0f, 0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        EXPECT_FLOAT_EQ (GridAxisMath::frequencyToX (hz, 20.0f, 20000.0f, 0.0f, left, width), left) << hz;
    EXPECT_FLOAT_EQ (GridAxisMath::frequencyToX (40000.0f, 20.0f, 20000.0f, 0.0f, left, width), left + width);

    // The graph's axis starts at 0 Hz: treated as 20 Hz. A plot without width maps to its left edge.
    EXPECT_FLOAT_EQ (GridAxisMath::frequencyToX (20.0f, 0.0f, 20000.0f, 0.0f, left, width), left);
    EXPECT_FLOAT_EQ (GridAxisMath::frequencyToX (5000.0f, 20.0f, 20000.0f, 0.0f, left, 0.0f), left);
}

TEST (GridAxisMath, FrequencyMapIsMonotonicForEveryWarp)
{
    for (float warp : { -1.0f, -0.5f, 0.0f, 0.5f, 0.88f, 1.0f })
    {
        float previous = -1.0f;
        for (float hz = 20.0f; hz <= 20000.0f; hz *= 1.05f)
        {
            const float x = GridAxisMath::frequencyToX (hz, 20.0f, 20000.0f, warp, 0.0f, 1.0f);
            EXPECT_GE (x, previous) << "warp " << warp << " at " << hz;
            previous = x;
        }
    }
}

TEST (GridAxisMath, RangeWithoutOneKilohertzIsPlainLogarithmic)
{
    // 2 kHz .. 20 kHz: no knee, 6.32 kHz sits half-way on a log axis whatever the warp.
    const float mid = std::sqrt (2000.0f * 20000.0f);
    EXPECT_NEAR (GridAxisMath::frequencyToX (mid, 2000.0f, 20000.0f, 0.7f, 0.0f, 100.0f), 50.0f, 1e-3f);
}

TEST (GridAxisMath, WarpCurvePassesThroughKneeWithContinuousSlope)
{
    const float k = 0.45f, c = 0.2f;
    EXPECT_FLOAT_EQ (GridAxisMath::smoothLogWarp (0.0f, k, c), 0.0f);
    EXPECT_NEAR (GridAxisMath::smoothLogWarp (k, k, c), c, 1e-6f);
    EXPECT_NEAR (GridAxisMath::smoothLogWarp (1.0f, k, c), 1.0f, 1e-6f);

    const float e = 1e-3f;
    const float slopeBelow = (GridAxisMath::smoothLogWarp (k, k, c) - GridAxisMath::smoothLogWarp (k - e, k, c)) / e;
    const float slopeAbove = (GridAxisMath::smoothLogWarp (k + e, k, c) - GridAxisMath::smoothLogWarp (k, k, c)) / e;
    EXPECT_NEAR (slopeBelow, slopeAbove, 0.02f);

    // A knee outside (0, 1) leaves t alone.
    EXPECT_FLOAT_EQ (GridAxisMath::smoothLogWarp (0.3f, 0.0f, c), 0.3f);
    EXPECT_FLOAT_EQ (GridAxisMath::smoothLogWarp (0.3f, 1.0f, c), 0.3f);
}

TEST (GridAxisMath, PanFollowsPointerAndZoomStaysWithinLimits)
{
    // Dragging down by the whole plot height moves the range up by one span.
    auto panned = GridAxisMath::panRange (-2.0f, 10.0f, 200.0f, 200.0f);
    EXPECT_FLOAT_EQ (panned.min, 10.0f);
    EXPECT_FLOAT_EQ (panned.max, 22.0f);

    auto half = GridAxisMath::panRange (-2.0f, 10.0f, -50.0f, 200.0f);
    EXPECT_FLOAT_EQ (half.min, -5.0f);
    EXPECT_FLOAT_EQ (half.max, 7.0f);

    // No plot or no span: the range stays.
    auto still = GridAxisMath::panRange (-2.0f, 10.0f, 80.0f, 0.0f);
    EXPECT_FLOAT_EQ (still.min, -2.0f);
    EXPECT_FLOAT_EQ (still.max, 10.0f);

    auto in = GridAxisMath::zoomRange (-2.0f, 10.0f, 1.0f);
    EXPECT_NEAR (in.max - in.min, 12.0f * std::exp (-0.1f), 1e-4f);
    EXPECT_NEAR (0.5f * (in.min + in.max), 4.0f, 1e-5f);

    auto narrowest = GridAxisMath::zoomRange (-2.0f, 10.0f, 100.0f);
    EXPECT_FLOAT_EQ (narrowest.max - narrowest.min, 4.0f);
    auto widest = GridAxisMath::zoomRange (-2.0f, 10.0f, -100.0f);
    EXPECT_FLOAT_EQ (widest.max - widest.min, 200.0f);
}

// Level grid lines are counted, not stepped: a range of 0 .. 1e10 dB (a curve stored before
// such levels were refused) once made the float loop spin for ever at 2^30.
TEST (GridAxisMath, LevelGridLinesAreCountedAndCapped)
{
    struct Case
    {
        float min, max, step;
        std::vector<float> expected;
    };

    const Case cases[] = {
        { -12.0f, 12.0f, 6.0f, { -12.0f, -6.0f, 0.0f, 6.0f, 12.0f } },
        { -1.0f, 1.2f, 0.5f, { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f } },
        { 0.0f, 0.0f, 1.0f, {} },
        { 5.0f, -5.0f, 1.0f, {} },
        { 0.0f, 10.0f, 0.0f, {} },
        { 0.0f, 10.0f, -2.0f, {} },
        { 0.0f, std::numeric_limits<float>::infinity(), 50.0f, {} },
        { std::numeric_limits<float>::quiet_NaN(), 10.0f, 1.0f, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (GridAxisMath::levelGridValues (c.min, c.max, c.step), c.expected) << c.min << " .. " << c.max << " by " << c.step;

    const auto huge = GridAxisMath::levelGridValues (0.0f, 1.0e10f, 50.0f);
    ASSERT_EQ (huge.size(), 400u);
    EXPECT_EQ (huge.back(), 399.0f * 50.0f) << "each line is min + index x step, not a running sum";
    EXPECT_EQ (GridAxisMath::levelGridValues (1.0e9f, 1.0e10f, 1.0f, 10).size(), 10u) << "a step below the values' precision ends too";
    EXPECT_EQ (GridAxisMath::levelGridValues (0.0f, 1.0e10f, GridAxisMath::chooseDbGridStep (1.0e10f, false, 300.0f)).size(), 400u);
}
} // namespace grid_axis_math_test
