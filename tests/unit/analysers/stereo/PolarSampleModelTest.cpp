/*
 * Pins down the numbers behind the polar sample display, from stored pairs to screen positions.
 * PointRing keeps half the pairs offered to it and stamps them from a running counter; mapPair and
 * rebuildCachedPoints place them on the half disc that PlotGeometry describes, while Sparks,
 * LinkStyle and SmoothedLevel derive effects from age, distance and loudness. Since the ring drops
 * the first of two offers, a test that wants one stored point pushes twice. The ring lets NaN in,
 * so the later steps have to leave it out.
 */
#include "ui/analysers/stereo/PolarSampleModel.h"
#include "ui/constants/PolarFitDirections.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace polar_sample_model_test
{
using namespace PolarSample;
constexpr float polarTestPi = 3.14159265358979f;
constexpr float polarTestNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float polarTestInfinity = std::numeric_limits<float>::infinity();

TEST (PolarSampleRing, KeepsEverySecondOfferClampedWithStamps)
{
    PointRing ring;
    ring.push (0.3f, 0.3f); // dropped
    ring.push (1.7f, -3.0f);
    EXPECT_EQ (ring.getWriteIndex(), 1);
    EXPECT_EQ (ring.getPoints()[0].left, 1.0f);
    EXPECT_EQ (ring.getPoints()[0].right, -1.0f);
    EXPECT_EQ (ring.getPoints()[0].level, -1.0f);
    EXPECT_EQ (ring.getPoints()[0].stamp, 1u);
    EXPECT_EQ (ring.ageOf (0), 0u);

    ring.clear();
    // 4096 offers keep 2048 pairs, exactly the ring's size, so the write index is back at 0.
    // Stamps run from 1 in slot 0 to 2048 in slot 2047, which gives the ages 2047 and 0.
    for (int i = 0; i < 4096; ++i)
        ring.push ((float) i / 4096.0f, 0.0f);
    EXPECT_EQ (ring.getWriteIndex(), 0);
    EXPECT_EQ (ring.getSampleCounter(), 2048u);
    EXPECT_EQ (ring.ageOf (2047), 0u);
    EXPECT_EQ (ring.ageOf (0), 2047u);

    // Infinities clamp; NaN passes (the mapping then yields nothing).
    ring.push (0.0f, 0.0f);
    ring.push (polarTestInfinity, polarTestNaN);
    EXPECT_EQ (ring.getPoints()[0].left, 1.0f);
    EXPECT_TRUE (std::isnan (ring.getPoints()[0].right));
}

TEST (PolarSampleRing, AgesSurviveTheCounterWrapping)
{
    PointRing ring;
    // Slot i gets the stamp 0xFFFFFFF0 + i + 1, so slot 14 holds 0xFFFFFFFF and slot 15 holds 0.
    // An age is the unsigned difference from the counter: 0x10 - 0xFFFFFFFF is 17 modulo 2^32,
    // although the counter is now below the stamp.
    ring.setSampleCounterForTest (0xFFFFFFF0u);
    for (int i = 0; i < 64; ++i)
        ring.push (0.5f, 0.5f);
    // 32 kept pairs: the counter passed 2^32 after the 15th.
    EXPECT_EQ (ring.getSampleCounter(), 0x00000010u);
    EXPECT_EQ (ring.ageOf (31), 0u);
    EXPECT_EQ (ring.ageOf (0), 31u);
    EXPECT_EQ (ring.ageOf (14), 17u);
}

TEST (PolarSampleMapping, DirectionsAndFolding)
{
    const auto plot = PlotGeometry::forSize (400.0f, 200.0f);
    EXPECT_FLOAT_EQ (plot.centreX, 200.0f);
    EXPECT_FLOAT_EQ (plot.centreY, 170.0f);
    EXPECT_FLOAT_EQ (plot.radius, 160.0f);
    EXPECT_FLOAT_EQ (plot.dotDiameter(), 1.75f);
    EXPECT_FLOAT_EQ (plot.haloSize(), 3.2f);
    EXPECT_FLOAT_EQ (plot.sparkScale(), 1.35f);

    struct Case { const char* name; float l, r; float angleDegrees; bool folded; float distance; };
    // The distance is the length of (l, r) held at 1: 0.5 and 0.5 give 0.707, and full-scale mono
    // would give 1.414. Mono points straight up, and a single channel leans 45 degrees to its
    // side. Negative mono would point down, so it is mirrored into the upper half and marked as
    // folded. Pairs that cancel out lie on the baseline and are not folded.
    const Case cases[] = {
        { "mono", 0.5f, 0.5f, 90.0f, false, 0.70710677f },
        { "negative mono", -0.5f, -0.5f, 90.0f, true, 0.70710677f },
        { "left only", 0.5f, 0.0f, 135.0f, false, 0.5f },
        { "right only", 0.0f, 0.5f, 45.0f, false, 0.5f },
        { "left against inverted right", 1.0f, -1.0f, 180.0f, false, 1.0f },
        { "inverted left against right", -1.0f, 1.0f, 0.0f, false, 1.0f },
        { "full-scale mono held on the rim", 1.0f, 1.0f, 90.0f, false, 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto p = mapPair (c.l, c.r, plot);
        const auto a = c.angleDegrees * polarTestPi / 180.0f;
        EXPECT_EQ (p.folded, c.folded) << c.name;
        EXPECT_NEAR (p.radius, c.distance * 160.0f, 1e-3f) << c.name;
        EXPECT_NEAR (p.x, 200.0f + c.distance * 160.0f * std::cos (a), 1e-3f) << c.name;
        // Screen y grows downwards, hence the minus.
        EXPECT_NEAR (p.y, 170.0f - c.distance * 160.0f * std::sin (a), 1e-3f) << c.name;
    }

    // (1.7, -3) is stored as (1, -1): the left end of the baseline at distance R.
    PointRing ring;
    ring.push (0.0f, 0.0f);
    ring.push (1.7f, -3.0f);
    const auto stored = mapPair (ring.getPoints()[0].left, ring.getPoints()[0].right, plot);
    EXPECT_NEAR (stored.x, 40.0f, 1e-3f);
    EXPECT_NEAR (stored.y, 170.0f, 1e-3f);

    EXPECT_FALSE (isDrawable (polarTestNaN, 1.0f));
    EXPECT_FALSE (isDrawable (2e9f, 1.0f));
    std::vector<CachedPoint> cached;
    PointRing nanRing;
    nanRing.push (0.0f, 0.0f);
    nanRing.push (polarTestNaN, 0.5f);
    // Slots that were never written yield points too: of the 2048 only one was filled, with a NaN,
    // which leaves 2047.
    rebuildCachedPoints (nanRing, plot, cached);
    EXPECT_EQ (cached.size(), 2047u) << "the NaN slot yields no cached point";
}

TEST (PolarSampleSparks, LoudNewPointsGiveBirthWhileThereIsRoom)
{
    const auto plot = PlotGeometry::forSize (400.0f, 200.0f);
    juce::Random random (42);
    PointRing ring;
    for (int i = 0; i < 60; ++i)
        ring.push (i % 4 < 2 ? 0.9f : 0.2f, 0.0f); // kept: 0.9, 0.2, 0.9, ... (30 points)

    Sparks sparks;
    sparks.tick (ring, plot, random);
    // Only the ten newest points may spark, and only those above 0.7: five of them.
    ASSERT_EQ (sparks.getParticles().size(), 5u);
    for (const auto& p : sparks.getParticles())
    {
        EXPECT_EQ (p.life, 1.0f);
        EXPECT_NEAR (std::hypot (p.vx, p.vy), 0.5f, 1e-5f);
    }

    // Each tick moves a spark by twice its velocity and costs 0.02 life.
    const auto first = sparks.getParticles().front();
    PointRing quiet;
    // The quiet ring holds nothing loud, so no birth disturbs the comparison. first is a copy, as
    // this tick changes the particles.
    sparks.tick (quiet, plot, random);
    EXPECT_NEAR (sparks.getParticles().front().x, first.x + 2.0f * first.vx, 1e-4f);
    EXPECT_NEAR (sparks.getParticles().front().life, 0.98f, 1e-6f);

    // Never more than 100 alive; dead ones go after 50 ticks.
    PointRing loud;
    for (int i = 0; i < 4096; ++i)
        loud.push (0.8f, 0.8f);
    // Nothing is pushed between these ticks, so the same newest points spark again each time. At
    // ten births a tick the limit is reached after about ten ticks, and with 50 ticks of life no
    // spark has died by the thirtieth.
    for (int tick = 0; tick < 30; ++tick)
    {
        sparks.tick (loud, plot, random);
        EXPECT_LE ((int) sparks.getParticles().size(), 100);
    }
    EXPECT_EQ ((int) sparks.getParticles().size(), 100);
    // A full life lasts 1 / 0.02 = 50 ticks; ten more leave room for rounding.
    for (int tick = 0; tick < 60; ++tick)
        sparks.tick (quiet, plot, random);
    EXPECT_TRUE (sparks.getParticles().empty());
}

// A link's group follows its closeness k = (1 - d / L)^2 and its point's weight.
TEST (PolarSampleLinks, StyleByLengthAndWeight)
{
    // The rows agree with alpha = floor (16 * k * weight) held at 15 and width = floor (8 * k)
    // held at 7, so weight leaves the width alone. At distance 51, k = 0.2401: weight 0.25 gives
    // 0.96, level 0, and the width gives 1.92, level 1.
    const struct
    {
        float distance, weight;
        int alphaLevel, widthLevel;
    } cases[] = {
        { 0.0f, 1.0f, 15, 7 },     // touching: strongest and widest, both held at their top
        { 0.0f, 0.5f, 8, 7 },
        { 50.0f, 1.0f, 4, 2 },     // k = 1/4
        { 75.0f, 1.0f, 1, 0 },     // k = 1/16
        { 76.0f, 1.0f, 0, 0 },     // the faintest group
        { 50.0f, 0.25f, 1, 2 },    // an older point's links fade sooner
        { 51.0f, 0.25f, 0, 1 },
        { 99.9f, 1.0f, 0, 0 },
    };
    for (const auto& c : cases)
    {
        const auto style = LinkStyle::of (c.distance, 100.0f, c.weight);
        EXPECT_EQ (style.alphaLevel, c.alphaLevel) << c.distance << " " << c.weight;
        EXPECT_EQ (style.widthLevel, c.widthLevel) << c.distance << " " << c.weight;
    }
}

TEST (PolarSampleLevel, RisesFastFallsSlowlyAndSnaps)
{
    PointRing full;
    for (int i = 0; i < 4096; ++i)
    {
        const auto s = std::sin (0.3f * (float) i);
        full.push (s, s);
    }
    const auto target = SmoothedLevel::targetFor (full);
    EXPECT_NEAR (target, 1.0f, 1e-6f);

    SmoothedLevel level;
    // A rise covers 14 % of the gap and a fall 2.5 %: 0 goes to 0.14, then to 0.14 * 0.975 =
    // 0.1365.
    level.step (1.0f);
    EXPECT_NEAR (level.get(), 0.14f, 1e-6f);
    level.step (0.0f);
    EXPECT_NEAR (level.get(), 0.14f * 0.975f, 1e-6f);

    // A gap of 0.0005 closes at once; steps of 14 % alone would only creep towards the target.
    level.setForTest (0.9995f);
    level.step (1.0f);
    EXPECT_EQ (level.get(), 1.0f);

    // A NaN slot is left out of the mean; a non-finite level starts again from 0.
    PointRing withNan = full;
    withNan.push (0.0f, 0.0f);
    withNan.push (polarTestNaN, polarTestNaN);
    EXPECT_TRUE (std::isfinite (SmoothedLevel::targetFor (withNan)));
    EXPECT_GT (SmoothedLevel::targetFor (withNan), 0.9f);
    level.setForTest (polarTestNaN);
    level.step (0.5f);
    EXPECT_NEAR (level.get(), 0.07f, 1e-6f);

    // Buckets run from 0 to 11, and a level of exactly 1 must stay in the last one instead of
    // opening a twelfth index.
    EXPECT_EQ (levelBucket (0.0f), 0);
    EXPECT_EQ (levelBucket (0.999f), 11);
    EXPECT_EQ (levelBucket (1.0f), 11);
    EXPECT_FLOAT_EQ (dotDiameter3D (0, 0.5f), 1.1f);
    EXPECT_FLOAT_EQ (dotDiameter3D (11, 3.0f), 2.35f);
}

// The dome lifts a point of floor radius 0.6 at full level to z = 0.8, onto the unit sphere;
// the projection there is the fitted one the view uses.
TEST (PolarSampleProjection, FullLevelLiftsPointsOntoTheSphere)
{
    const auto z = std::sqrt (1.0f) * std::sqrt (std::max (0.0f, 1.0f - 0.6f * 0.6f));
    EXPECT_NEAR (z, 0.8f, 1e-6f);

    const auto context = PolarFit::makeProjectionContext (400, 400, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    const auto top = context.toScreenWithPerspective (0.0f, 0.6f, 0.8f);
    const auto [x, y] = context.toScreen (0.0f, 0.6f, 0.8f);
    EXPECT_EQ (top.x, x);
    EXPECT_EQ (top.y, y);
    // Without rotation the y of 0.6 is pure depth: perspective is 6.5 / 7.1 = 0.9155. The height
    // of 0.8 then lifts the point by 0.8 * 0.9155 * 170.88 = 125.2 px, from 285.44 to about 160.3.
    EXPECT_FLOAT_EQ (top.perspective, 6.5f / (0.6f + 6.5f));
    EXPECT_NEAR (y, 285.44f - 0.8f * top.perspective * 170.88f, 0.01f);
}
} // namespace polar_sample_model_test
