/*
 * Feeds known left and right sample pairs to the two stereo views and compares what they store and
 * draw with values worked out by hand; the last test does the same for layout rectangles. Both
 * intakes keep the second of two accepted pairs, so pushes come in twos where a stored slot is
 * read. The polar tests go on from the ring to computeFrame, which turns the stored records into
 * rays and into trails that carry over to the next frame. Because of that carried state, the order
 * of push, reachOf, computeFrame and getTrail matters. Screen y grows downwards.
 */
#include "ui/analysers/drawing/AnalyserLayers.h"
#include "ui/analysers/stereo/PolarLevelAnalysis.h"
#include "ui/analysers/stereo/VectorscopePoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace stereo_field_views_test
{
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

TEST (VectorscopePoints, KeepsEverySecondPairAfterActivation)
{
    VectorscopePoints ring;
    ring.push (0.5f, 0.5f);
    EXPECT_EQ (ring.getDecimationCounter(), 0) << "inactive pushes change nothing";

    EXPECT_TRUE (ring.setActive (true));
    // setActive reports whether the state changed, so the repeated call gives false.
    EXPECT_FALSE (ring.setActive (true));
    ring.push (0.1f, 0.2f); // dropped
    ring.push (1.7f, -3.0f);
    EXPECT_EQ (ring.getWriteIndex(), 1);
    EXPECT_EQ (ring.getPoints()[0].x, 1.0f);
    EXPECT_EQ (ring.getPoints()[0].y, -1.0f);

    // 4,096 offers from a fresh activation fill the ring exactly once.
    ring.setActive (false);
    // The restart has to put the write index back to 0: 4,096 offers store 2,048 pairs, a full
    // lap, so an index left at 1 from the pushes above would end at 1 again.
    ring.setActive (true);
    for (int i = 0; i < 4096; ++i)
        ring.push (0.25f, (float) i / 4096.0f);
    EXPECT_EQ (ring.getWriteIndex(), 0);
    // The first offer of each two is dropped, so slot 0 holds i = 1 and slot 2047 holds i = 4095.
    EXPECT_FLOAT_EQ (ring.getPoints()[0].y, 1.0f / 4096.0f);
    EXPECT_FLOAT_EQ (ring.getPoints()[2047].y, 4095.0f / 4096.0f);
}

TEST (VectorscopePoints, NanPairsAreDroppedBeforeTheyCountAndInfinitiesClamp)
{
    VectorscopePoints ring;
    ring.setActive (true);
    ring.push (notANumber, 0.5f);
    ring.push (0.5f, notANumber);
    EXPECT_EQ (ring.getDecimationCounter(), 0);
    // This finite pair takes the turn that is dropped, and the next one lands in slot 0. Had the
    // NaN pairs counted, the second of them would be there instead.
    ring.push (0.0f, 0.0f);
    ring.push (infinity, -infinity);
    EXPECT_EQ (ring.getPoints()[0].x, 1.0f);
    EXPECT_EQ (ring.getPoints()[0].y, -1.0f);
}

TEST (VectorscopePoints, RotationPutsMonoBelowCentreAndSidesOnTheDiagonals)
{
    struct Case { float l, r, x, y; };
    // half is about 40 pixels, the offset in x and in y that one channel at full scale gives. The
    // cases agree with x = cx + (l - r) * half and y = cy + (l + r) * half, so mono at 1 lies
    // about 80 pixels below the centre, one whole radius.
    const float cx = 100.0f, cy = 100.0f, r = 80.0f, half = 80.0f * 0.7071f * 0.70710677f;
    for (const auto& c : { Case { 1.0f, 1.0f, cx, cy + 2.0f * half },  // mono, positive
                           Case { 1.0f, 0.0f, cx + half, cy + half },  // left only: lower right
                           Case { 0.0f, 1.0f, cx - half, cy + half },  // right only: lower left
                           Case { 1.0f, -1.0f, cx + 2.0f * half, cy }, // opposite polarity
                           Case { -1.0f, -1.0f, cx, cy - 2.0f * half } })
    {
        const auto [x, y] = VectorscopePoints::dotCentre ({ c.l, c.r }, cx, cy, r);
        EXPECT_NEAR (x, c.x, 1e-3f) << c.l << ", " << c.r;
        EXPECT_NEAR (y, c.y, 1e-3f) << c.l << ", " << c.r;
    }

    // 290 / 2 less 1 gives 144. For a 1 by 1 area the same sum would be -0.5, and the radius
    // expected below is 0 instead.
    EXPECT_FLOAT_EQ (VectorscopePoints::diamondRadius (290.0f, 290.0f), 144.0f);
    EXPECT_FLOAT_EQ (VectorscopePoints::dotDiameter (290.0f, 290.0f), 1.85f);
    EXPECT_FLOAT_EQ (VectorscopePoints::dotDiameter (100.0f, 100.0f), 1.15f);
    EXPECT_FLOAT_EQ (VectorscopePoints::diamondRadius (1.0f, 1.0f), 0.0f);
    EXPECT_TRUE (VectorscopePoints::isNearSilence ({ 0.000004f, -0.000005f }));
}

TEST (PolarLevelAnalysis, FoldingPutsDirectionsInTheirBins)
{
    // Bin 90 is mono, lower bins lean left and higher ones right. Folding gives a pair and its
    // negative the same direction, except at the seam: the two signs of opposite polarity land at
    // the two ends, 0 and 179.
    struct Case { const char* name; float l, r; int bin; };
    for (const auto& c : { Case { "left only", 0.5f, 0.0f, 45 }, Case { "right only", 0.0f, 0.5f, 135 },
                           Case { "mono", 0.5f, 0.5f, 90 }, Case { "negative mono", -0.5f, -0.5f, 90 },
                           Case { "left against inverted right", 0.5f, -0.5f, 0 },
                           Case { "inverted left against right", -0.5f, 0.5f, 179 },
                           Case { "negative left only", -0.5f, 0.0f, 45 } })
    {
        const auto bin = PolarLevelAnalysis::binOf (PolarLevelAnalysis::foldedAngle (c.l, c.r));
        // The fold may round this angle to either side of the edge between bins 44 and 45, so both
        // count as left only.
        if (std::string (c.name) == "negative left only")
            EXPECT_TRUE (bin == 44 || bin == 45) << c.name << ": " << bin;
        else
            EXPECT_EQ (bin, c.bin) << c.name;
    }
    EXPECT_EQ (PolarLevelAnalysis::regionOf (0.0f), PolarLevelAnalysis::Region::centre);
    // The sign of the angle picks the side: negative is left, positive is right.
    EXPECT_EQ (PolarLevelAnalysis::regionOf (-1.2f), PolarLevelAnalysis::Region::leftOut);
    EXPECT_EQ (PolarLevelAnalysis::regionOf (1.2f), PolarLevelAnalysis::Region::rightOut);
}

TEST (PolarLevelAnalysis, IntakeDecimatesAndSkipsBadPairs)
{
    PolarLevelAnalysis analysis;
    analysis.push (notANumber, 0.3f); // ignored, the decimation does not move
    analysis.push (0.3f, 0.3f); // dropped
    analysis.push (0.3f, 0.3f); // analysed
    EXPECT_EQ (analysis.getWriteIndex(), 1);
    EXPECT_TRUE (analysis.getRecords()[0].valid);
    // Two equal channels give their common level, 0.3, and not the length of the vector (0.3,
    // 0.3), which would be about 0.42.
    EXPECT_NEAR (analysis.getRecords()[0].magnitude, 0.3f, 1e-6f);

    // Takes the dropped turn, so that the infinite pair after it is the one stored in slot 1.
    analysis.push (0.0f, 0.0f);
    analysis.push (infinity, 0.2f); // kept, but invalid
    EXPECT_EQ (analysis.getWriteIndex(), 2);
    EXPECT_FALSE (analysis.getRecords()[1].valid);
    // The record keeps the raw value instead of a clamped one, and still uses up a slot; only its
    // valid flag keeps it apart.
    EXPECT_EQ (analysis.getRecords()[1].left, infinity);

    EXPECT_TRUE (analysis.setEnabled (false));
    // Two pushes are needed here: a single one would be dropped by the decimation even in an
    // enabled analysis and prove nothing.
    analysis.push (0.3f, 0.3f);
    analysis.push (0.3f, 0.3f);
    EXPECT_EQ (analysis.getWriteIndex(), 0);
    EXPECT_FALSE (analysis.getRecords()[0].valid);
    EXPECT_FALSE (analysis.setEnabled (false));
}

TEST (PolarLevelAnalysis, FrameDrawsRaysWhereTheEnergyIsAndFreezesWithoutInput)
{
    PolarLevelAnalysis analysis;
    for (int i = 0; i < 1024; ++i)
    {
        // About 63 pushes make one period, so the 512 stored records hold both signs and many
        // levels of the same direction.
        const auto s = std::sin (0.1f * (float) i);
        analysis.push (0.8f * s, 0.8f * s);
    }

    PolarLevelAnalysis::Frame frame;
    const float cx = 200.0f, cy = 170.0f, r = 160.0f;
    analysis.computeFrame (cx, cy, r, frame);

    // Mono: one sharp ray straight up, in phase, and the centre trail peaking there.
    ASSERT_FALSE (frame.sharpRays.empty());
    for (const auto& ray : frame.sharpRays)
    {
        EXPECT_NEAR (ray.endX, cx, 1e-3f);
        EXPECT_LT (ray.endY, cy);
        EXPECT_TRUE (ray.inPhase);
    }
    EXPECT_FALSE (frame.trails[0].empty());
    EXPECT_TRUE (frame.trails[1].empty());
    EXPECT_TRUE (frame.trails[2].empty());
    // The first frame already takes its one percent off the 0.8 peak, giving 0.792. The tolerance
    // leaves room for samples that miss the crest of the sine.
    EXPECT_NEAR (analysis.getTrail (PolarLevelAnalysis::Region::centre)[90], 0.8f * 0.99f, 0.01f);

    // The picture freezes when feeding stops: the ring keeps feeding the maxima.
    for (int i = 0; i < 50; ++i)
        analysis.computeFrame (cx, cy, r, frame);
    // If only the fade were at work, 50 more frames would bring 0.792 down to about 0.48. The
    // unchanged records lift the trail back to the same value each time.
    EXPECT_NEAR (analysis.getTrail (PolarLevelAnalysis::Region::centre)[90], 0.8f * 0.99f, 0.01f);

    // Opposite polarity: sharp rays along the baseline, glow rays would point down and are not drawn.
    PolarLevelAnalysis side;
    for (int i = 0; i < 1024; ++i)
    {
        const auto s = std::sin (0.1f * (float) i);
        side.push (0.8f * s, -0.8f * s);
    }
    // The frame object still holds the mono picture, so computeFrame must replace the ray lists; a
    // ray left over from mono would fail the inPhase check below.
    side.computeFrame (cx, cy, r, frame);
    EXPECT_TRUE (frame.glowRays.empty());
    ASSERT_FALSE (frame.sharpRays.empty());
    for (const auto& ray : frame.sharpRays)
    {
        EXPECT_NEAR (ray.endY, cy, 0.01f * r);
        EXPECT_FALSE (ray.inPhase);
    }
}

// What a frame draws lies in the box of the last frame's drawing and the reach of the ring it
// is drawn from: mono, left only (its glow ray points to the baseline's left end), opposite
// polarity, and a change from one to another while the trails of the first still fade.
TEST (PolarLevelAnalysis, ReachHoldsEveryFrameDrawn)
{
    const float cx = 200.0f, cy = 170.0f, r = 160.0f;
    const struct
    {
        const char* name;
        float left, right;
    } signals[] = { { "mono", 0.8f, 0.8f }, { "left only", 0.9f, 0.0f }, { "right only", 0.0f, 0.7f },
                    { "opposite", 0.8f, -0.8f }, { "wide", 0.9f, 0.3f } };

    PolarLevelAnalysis analysis;
    PolarLevelAnalysis::Frame frame;
    // Nothing has been drawn yet, so the last box starts as the bare centre point.
    float lastLeft = cx, lastTop = cy, lastRight = cx, lastBottom = cy;
    for (const auto& signal : signals)
        for (int paint = 0; paint < 4; ++paint)
        {
            for (int i = 0; i < 300; ++i)
            {
                // The phase runs on over the four paints of one signal and starts again at 0 with
                // the next signal.
                const auto s = std::sin (0.1f * (float) (i + 300 * paint));
                analysis.push (signal.left * s, signal.right * s);
            }
            // The reach is asked for after the pushes and before computeFrame, so it has to
            // foretell the drawing from the records alone. It knows nothing of older trails, which
            // is why the last frame's box is merged in below.
            auto [left, top, right, bottom] = analysis.reachOf (analysis.getRecords(), cx, cy, r);
            left = std::min (left, lastLeft);
            top = std::min (top, lastTop);
            right = std::max (right, lastRight);
            bottom = std::max (bottom, lastBottom);

            analysis.computeFrame (cx, cy, r, frame);
            // Reset only after the old box has gone into left, top, right and bottom. expectInside
            // then grows it from the centre with each point drawn, so the centre stays inside the
            // box for the next paint.
            lastLeft = lastRight = cx;
            lastTop = lastBottom = cy;
            const auto expectInside = [&] (float x, float y)
            {
                EXPECT_TRUE (x >= left - 1e-3f && x <= right + 1e-3f && y >= top - 1e-3f && y <= bottom + 1e-3f)
                    << signal.name << " paint " << paint << ": (" << x << ", " << y << ")";
                lastLeft = std::min (lastLeft, x);
                lastTop = std::min (lastTop, y);
                lastRight = std::max (lastRight, x);
                lastBottom = std::max (lastBottom, y);
            };
            for (const auto& points : frame.trails)
                for (const auto& [x, y] : points)
                    expectInside (x, y);
            for (const auto* rays : { &frame.glowRays, &frame.sharpRays })
                for (const auto& ray : *rays)
                    expectInside (ray.endX, ray.endY);
        }

    // Mono alone reaches only straight up.
    PolarLevelAnalysis mono;
    for (int i = 0; i < 1024; ++i)
        mono.push (0.5f, 0.5f);
    // A level of 0.5 reaches 0.5 * 160 = 80 pixels up, so top is near 90. The 2 pixels allowed
    // sideways cover a ray about one degree off the vertical, which is 1.4 pixels at that length.
    const auto [left, top, right, bottom] = mono.reachOf (mono.getRecords(), cx, cy, r);
    EXPECT_GT (left, cx - 2.0f);
    EXPECT_LT (right, cx + 2.0f);
    EXPECT_NEAR (top, cy - 0.5f * r, 1.0f);
    EXPECT_EQ (bottom, cy);
}

TEST (PolarLevelAnalysis, SilenceLetsTrailsFadeOnePercentPerFrame)
{
    PolarLevelAnalysis analysis;
    for (int i = 0; i < 1024; ++i)
        analysis.push (0.5f, 0.5f);
    PolarLevelAnalysis::Frame frame;
    analysis.computeFrame (100.0f, 100.0f, 80.0f, frame);
    // These pushes store 512 silent records, which must displace the louder ones; any left in the
    // ring would hold the trail up.
    for (int i = 0; i < 1024; ++i)
        analysis.push (0.0f, 0.0f);
    // Read right before the second frame, so that exactly one fade lies between the two values: a
    // trail at 0.5 would go to 0.495.
    const auto before = analysis.getTrail (PolarLevelAnalysis::Region::centre)[90];
    analysis.computeFrame (100.0f, 100.0f, 80.0f, frame);
    EXPECT_FLOAT_EQ (analysis.getTrail (PolarLevelAnalysis::Region::centre)[90], before * 0.99f);
    EXPECT_TRUE (frame.sharpRays.empty());
}

TEST (StereoFieldLayout, ContainersCentreTheirBlock)
{
    struct Case { int w, h, aspect; juce::Rectangle<int> title, display, correlation, balance; };
    // The display takes the width less 48 (a gap of 8 and the 40 wide correlation strip), and that
    // divided by the aspect is its height. With title 20, balance 36 and two gaps of 8 the first
    // block is 324 high, so it starts at (400 - 324) / 2 = 38. In the third case the display
    // shrinks to 0, not below, and the 48 by 72 block centres at negative offsets, -4 and -6.
    const Case cases[] = {
        { 300, 400, 1, { 0, 38, 252, 20 }, { 0, 66, 252, 252 }, { 260, 66, 40, 252 }, { 0, 326, 252, 36 } },
        { 400, 300, 2, { 0, 26, 352, 20 }, { 0, 54, 352, 176 }, { 360, 54, 40, 176 }, { 0, 238, 352, 36 } },
        { 40, 60, 1, { -4, -6, 0, 20 }, { -4, 22, 0, 0 }, { 4, 22, 40, 0 }, { -4, 30, 0, 36 } },
        { 48, 500, 2, { 0, 214, 0, 20 }, { 0, 242, 0, 0 }, { 8, 242, 40, 0 }, { 0, 250, 0, 36 } },
    };
    for (const auto& c : cases)
    {
        const auto layout = AnalyserLayers::stereoFieldLayout (c.w, c.h, c.aspect);
        EXPECT_EQ (layout.title, c.title) << c.w << "x" << c.h;
        EXPECT_EQ (layout.display, c.display) << c.w << "x" << c.h;
        EXPECT_EQ (layout.correlation, c.correlation) << c.w << "x" << c.h;
        EXPECT_EQ (layout.balance, c.balance) << c.w << "x" << c.h;
    }
}
} // namespace stereo_field_views_test
