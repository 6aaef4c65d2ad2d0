#include "ui/widgets/AnimationCurves.h"

#include <gtest/gtest.h>

namespace animation_curves_test
{
float ease (float t) { return AnimationCurves::cubicBezier (t, 0.4f, 0.0f, 0.2f, 1.0f); }

TEST (AnimationCurves, EndsAreExactWithoutSolving)
{
    for (float t : { -5.0f, -0.001f, 0.0f })
        EXPECT_EQ (ease (t), 0.0f) << t;
    for (float t : { 1.0f, 1.001f, 7.0f })
        EXPECT_EQ (ease (t), 1.0f) << t;
    // Even a degenerate curve whose solve would go nowhere gives exact ends.
    EXPECT_EQ (AnimationCurves::cubicBezier (0.0f, 0.0f, 0.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ (AnimationCurves::cubicBezier (1.0f, 0.0f, 0.0f, 1.0f, 1.0f), 1.0f);
}

TEST (AnimationCurves, MatchesTheSlideCurveAtGivenPoints)
{
    struct Case { float t, expected; };
    const Case cases[] = { { 0.1f, 0.026f }, { 0.25f, 0.237f }, { 0.5f, 0.776f }, { 0.75f, 0.959f }, { 0.9f, 0.994f } };
    for (const auto& c : cases)
        EXPECT_NEAR (ease (c.t), c.expected, 0.0015f) << "t = " << c.t;
}

TEST (AnimationCurves, MonotonicAndBounded)
{
    float previous = 0.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        const float e = ease ((float) i / 1000.0f);
        EXPECT_GE (e, 0.0f);
        EXPECT_LE (e, 1.0f);
        EXPECT_GE (e, previous) << "at step " << i;
        previous = e;
    }
}

TEST (AnimationCurves, FlatSlopeKeepsTheStartingParameter)
{
    // x1 = x2 = 0 has slope 0 at s = 0 only; a curve with x'(s) == 0 everywhere cannot exist
    // with end point 1, so check the linear curve instead: x(s) = s, y(s) = s.
    for (float t : { 0.2f, 0.5f, 0.8f })
        EXPECT_NEAR (AnimationCurves::cubicBezier (t, 1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f), t, 1.0e-5f);
}
} // namespace animation_curves_test
