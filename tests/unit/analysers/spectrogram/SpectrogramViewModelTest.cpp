/*
 * Checks the geometry that carries a point of frequency, level and depth to a pixel. Frequency
 * becomes a logarithmic position that is then warped, level becomes a fraction of the range above
 * the floor, and history length becomes depth units. The projection turns these into local
 * coordinates, and a context made from the chart layout scales and centres them in the fit area.
 * The fast projection has to agree with that longer path, and the batch version with the fast one
 * bit for bit. Clamping and NaN input are checked along the way.
 */
#include <gtest/gtest.h>

#include "ui/analysers/spectrogram/SpectrogramViewModel.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace spectrogram_view_model_test
{
// Sets the three angles to zero so that expected coordinates can be worked out by hand. Depth,
// perspective, placement and floor keep their defaults.
SpectrogramViewModel faceOnSpectrogramView (ProjectionModel model)
{
    SpectrogramViewModel view;
    view.viewYaw = view.viewPitch = view.viewRoll = 0.0f;
    view.projectionMode = model;
    return view;
}

TEST (SpectrogramViewModel, FrequencyAxisIsLogarithmicBeforeTheWarp)
{
    EXPECT_FLOAT_EQ (SpectrogramViewModel::unwarpedFrequencyPosition (20.0f), 0.0f);
    // log(1000 / 20) / log(20000 / 20) = 1.69897 / 3 = 0.56632. Frequencies outside 20 Hz to 20
    // kHz take the nearer end, and NaN goes to the low end.
    EXPECT_NEAR (SpectrogramViewModel::unwarpedFrequencyPosition (1000.0f), 0.56632334f, 1.0e-7f);
    EXPECT_FLOAT_EQ (SpectrogramViewModel::unwarpedFrequencyPosition (20000.0f), 1.0f);
    EXPECT_FLOAT_EQ (SpectrogramViewModel::unwarpedFrequencyPosition (5.0f), 0.0f);
    EXPECT_FLOAT_EQ (SpectrogramViewModel::unwarpedFrequencyPosition (96000.0f), 1.0f);
    EXPECT_FLOAT_EQ (SpectrogramViewModel::unwarpedFrequencyPosition (std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// At the default warp the grid frequencies land where the axis labels are drawn.
TEST (SpectrogramViewModel, WarpPlacesTheGridFrequencies)
{
    SpectrogramViewModel view;
    const struct
    {
        float hz, position;
    } grid[] = { { 20, 0.0f }, { 50, 0.076f }, { 100, 0.130f }, { 200, 0.185f }, { 500, 0.271f },
                 { 1000, 0.350f }, { 5000, 0.668f }, { 10000, 0.839f }, { 20000, 1.0f } };

    for (const auto& g : grid)
        EXPECT_NEAR (view.frequencyAxisPosition (g.hz), g.position, 0.002f) << g.hz;

    // 1 kHz follows the warp: 0.69 at -1, 0.05 at +1; the ends stay; the curve stays monotone.
    for (const auto& [warp, kilohertz] : { std::pair { -1.0f, 0.69f }, std::pair { 1.0f, 0.05f }, std::pair { 0.5f, 0.18f } })
    {
        // A larger warp pushes 1 kHz towards the low end: 0.69 at -1, 0.18 at 0.5 and 0.05 at 1.
        view.gridWarp = warp;
        EXPECT_NEAR (view.frequencyAxisPosition (1000.0f), kilohertz, 1.0e-5f) << warp;
        EXPECT_FLOAT_EQ (view.frequencyAxisPosition (20.0f), 0.0f);
        EXPECT_FLOAT_EQ (view.frequencyAxisPosition (20000.0f), 1.0f);

        // Starts below any valid position so that the first step passes. Equal neighbours are
        // allowed, but a step backwards would make the frequency axis fold over itself.
        float previous = -1.0f;
        for (int i = 0; i <= 1000; ++i)
        {
            const float x = SpectrogramViewModel::warpPosition ((float) i / 1000.0f, warp);
            ASSERT_GE (x, previous) << "warp " << warp << " at " << i;
            previous = x;
        }
    }
}

TEST (SpectrogramViewModel, LevelFractionCoversFloorToCeiling)
{
    SpectrogramViewModel view;
    EXPECT_FLOAT_EQ (view.levelFraction (-100.0f), 0.0f);
    // The range runs from the floor at -100 dB up to 0 dB, so -50 gives (-50 + 100) / 100 = 0.5.
    // Levels beyond either end are held at 0 or 1, and NaN counts as the floor.
    EXPECT_FLOAT_EQ (view.levelFraction (-50.0f), 0.5f);
    EXPECT_FLOAT_EQ (view.levelFraction (10.0f), 1.0f);
    EXPECT_FLOAT_EQ (view.levelFraction (-300.0f), 0.0f);
    EXPECT_FLOAT_EQ (view.levelFraction (std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_FLOAT_EQ (view.referenceDb(), -100.0f);

    view.dbFloor = -120.0f;
    EXPECT_FLOAT_EQ (view.referenceDb(), -100.0f) << "the floor plane never goes below -100 dB";

    view.dbFloor = 0.0f; // an empty range puts every level on the floor plane
    EXPECT_FLOAT_EQ (view.levelFraction (-10.0f), 0.0f);
    // Here 0 dB is floor and ceiling at once, and the floor wins: the result is 0, not 1 and not a
    // division by zero.
    EXPECT_FLOAT_EQ (view.levelFraction (0.0f), 0.0f);
}

TEST (SpectrogramViewModel, DepthUnitsSpan179FramesAndAtLeastOne)
{
    SpectrogramViewModel view;
    // The units are (frames - 1) / 179 but at least 1. So 360 frames give 359 / 179, about 2.006,
    // 180 give exactly 1, and 8 would give 0.04 but are raised to 1. Negative counts end at 1 too.
    const struct
    {
        int frames;
        float units;
    } cases[] = { { 360, 359.0f / 179.0f }, { 1080, 1079.0f / 179.0f }, { 180, 1.0f }, { 8, 1.0f }, { 1, 1.0f }, { -5, 1.0f } };

    for (const auto& c : cases)
    {
        view.visibleHistoryFrames = c.frames;
        EXPECT_FLOAT_EQ (view.depthUnits(), c.units) << c.frames;
    }
}

//==============================================================================
// Face-on, the front face is the model rectangle; the back face is smaller and drawn towards
// the front-bottom-left corner, which is the vanishing point.
TEST (SpectrogramViewModel, FaceOnTrueThreeDShowsTheFrontFaceAsTheModelRectangle)
{
    for (auto placement : { ViewPlacementMode::frontGrid, ViewPlacementMode::envelopeGrid })
    {
        auto view = faceOnSpectrogramView (ProjectionModel::trueThreeD);
        view.placementMode = placement;
        const int w = 400, h = 200;

        // The arguments are position along the frequency axis, level in dB and depth in units.
        // Local y grows downwards from the floor plane, so the 0 dB corner has a negative y.
        const auto frontLeft = view.projectLocal (0.0f, -100.0f, 0.0f, w, h);
        const auto frontRight = view.projectLocal (1.0f, -100.0f, 0.0f, w, h);
        const auto frontTop = view.projectLocal (0.0f, 0.0f, 0.0f, w, h);
        const auto backRight = view.projectLocal (1.0f, 0.0f, 2.0f, w, h);

        EXPECT_NEAR (frontRight.y, frontLeft.y, 1.0e-3f);
        EXPECT_NEAR (frontTop.x, frontLeft.x, 1.0e-3f);
        // Width over height must stay 400 / 200 = 2. This ratio is checked for both placements,
        // while absolute corner positions are checked for the front grid alone.
        EXPECT_NEAR ((frontRight.x - frontLeft.x) / (frontLeft.y - frontTop.y), 2.0f, 1.0e-4f);

        if (placement == ViewPlacementMode::frontGrid)
        {
            EXPECT_NEAR (frontLeft.x, 0.0f, 1.0e-4f);
            EXPECT_NEAR (frontRight.x, 400.0f, 1.0e-3f);
            EXPECT_NEAR (frontTop.y, -200.0f, 1.0e-3f);
            EXPECT_NEAR (frontLeft.depth, 0.0f, 1.0e-4f);
        }

        // Compared with the front corner at the same frequency and level, the back one has a
        // smaller x and a larger y, which is the pull towards the bottom left.
        EXPECT_LT (backRight.x, frontRight.x);
        EXPECT_GT (backRight.y, frontTop.y);
        EXPECT_GT (backRight.depth, frontRight.depth);
    }
}

TEST (SpectrogramViewModel, ClassicShearsDepthByYawAndPitch)
{
    auto view = faceOnSpectrogramView (ProjectionModel::classic);
    const auto front = view.projectLocal (0.3f, -20.0f, 0.0f, 300, 100);
    const auto back = view.projectLocal (0.3f, -20.0f, 1.5f, 300, 100);
    EXPECT_FLOAT_EQ (front.x, back.x) << "yaw 0 and pitch 0 draw every slice on the front one";
    EXPECT_FLOAT_EQ (front.y, back.y);
    // 0.3 of 300 px is 90. The level -20 is 0.8 of the way up from -100, so y is -0.8 * 100 = -80.
    EXPECT_FLOAT_EQ (front.x, 90.0f);
    EXPECT_FLOAT_EQ (front.y, -80.0f);
    // Depth passes through even when the slices coincide on screen.
    EXPECT_FLOAT_EQ (back.depth, 1.5f);

    view.viewYaw = -30.0f;
    view.viewPitch = 30.0f;
    view.viewDepth = 100.0f;
    const auto sheared = view.projectLocal (0.3f, -20.0f, 1.0f, 300, 100);
    // At one depth unit the shift is half of the view depth of 100, as sin 30 gives. A negative
    // yaw moves the back to the right and a positive pitch moves it up.
    EXPECT_NEAR (sheared.x, 90.0f + 50.0f, 1.0e-3f);
    EXPECT_NEAR (sheared.y, -80.0f - 50.0f, 1.0e-3f);
}

TEST (SpectrogramViewModel, ZeroDepthCollapsesEverySliceOntoTheFront)
{
    // The default angles are kept here, so the slices coincide because the depth is zero and not
    // because the view is face-on.
    for (auto model : { ProjectionModel::classic, ProjectionModel::trueThreeD })
    {
        SpectrogramViewModel view;
        view.projectionMode = model;
        view.viewDepth = 0.0f;
        const auto front = view.projectLocal (0.7f, -30.0f, 0.0f, 300, 100);
        const auto back = view.projectLocal (0.7f, -30.0f, 2.0f, 300, 100);
        EXPECT_NEAR (front.x, back.x, 1.0e-3f);
        EXPECT_NEAR (front.y, back.y, 1.0e-3f);
    }
}

// Perspective outside its range acts as the nearest bound; a point behind the near limit is
// scaled as if it sat there.
TEST (SpectrogramViewModel, CameraClampsPerspectiveAndNearPoints)
{
    SpectrogramViewModel view;
    // Everything but perspective and z is held fixed, so a difference between two results can come
    // only from those two.
    const auto project = [&view] (float perspective, float z)
    {
        return view.projectSpectrogramLocalPointForView (1.0f, 0.0f, z, 300, 100, -100.0f, 2.0f, 30.0f, 20.0f, 10.0f, 320.0f, perspective,
                                                         ProjectionModel::trueThreeD, ViewPlacementMode::envelopeGrid);
    };

    const auto atLow = project (0.5f, 1.0f), belowLow = project (0.1f, 1.0f);
    const auto atHigh = project (2.5f, 1.0f), aboveHigh = project (9.0f, 1.0f);
    EXPECT_FLOAT_EQ (belowLow.x, atLow.x);
    EXPECT_FLOAT_EQ (aboveHigh.y, atHigh.y);
    // Guards the two checks above, which would also pass if perspective had no effect at all.
    EXPECT_NE (atLow.x, atHigh.x);

    // A point far in front of the camera plane is scaled by 1 / 0.2 = 5, not more.
    view.viewYaw = view.viewPitch = view.viewRoll = 0.0f;
    view.placementMode = ViewPlacementMode::frontGrid;
    const auto near = view.projectSpectrogramLocalPointForView (1.0f, -100.0f, -5.0f, 300, 100, -100.0f, 2.0f, 0.0f, 0.0f, 0.0f, 320.0f,
                                                                2.5f, ProjectionModel::trueThreeD, ViewPlacementMode::frontGrid);
    EXPECT_NEAR (near.x, 300.0f * 5.0f, 1.0e-2f);
    // Only the scale is limited. The reported depth stays the true one, -5 units * 320 = -1600.
    EXPECT_NEAR (near.depth, -1600.0f, 1.0e-2f);
}

//==============================================================================
TEST (SpectrogramViewModel, ChartLayoutFollowsTheComponentSize)
{
    // Inset and label size are 4 and 12 times the factor. The left margin does not follow it all
    // the way: it is 40 at 0.8, where 48 * 0.8 would be 38.4, and 64 at 1.5, where it would be 72.
    // The model is 140 px narrower and 173 px lower than the component but at least 1 px, so a
    // height of 120 gives 1 and an empty component still has a usable model.
    const struct
    {
        int w, h;
        float factor, inset, labelSize, leftMargin;
        int modelWidth, modelHeight;
    } cases[] = {
        { 340, 250, 1.0f, 4.0f, 12.0f, 48.0f, 200, 77 },
        { 200, 120, 0.8f, 3.2f, 9.6f, 40.0f, 60, 1 },
        { 900, 500, 1.5f, 6.0f, 18.0f, 64.0f, 760, 327 },
        { 0, 0, 1.0f, 4.0f, 12.0f, 48.0f, 1, 1 },
    };

    for (const auto& c : cases)
    {
        const auto layout = SpectrogramChartLayout::forSize (c.w, c.h);
        EXPECT_FLOAT_EQ (layout.sizeFactor, c.factor) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ (layout.inset, c.inset);
        EXPECT_FLOAT_EQ (layout.labelSize, c.labelSize);
        EXPECT_FLOAT_EQ (layout.leftMargin, c.leftMargin);
        EXPECT_EQ (layout.modelWidth, c.modelWidth);
        EXPECT_EQ (layout.modelHeight, c.modelHeight);
        EXPECT_GE (layout.fitArea.getWidth(), 0.0f);
        EXPECT_GE (layout.fitArea.getHeight(), 0.0f);
    }

    const auto small = SpectrogramChartLayout::forSize (200, 120);
    // The chart ends at x 196 and y 90. The fit area starts at the left margin of 40 and keeps the
    // inset of 3.2 on the other sides: 196 - 3.2 - 40 = 152.8 wide and 55 - 2 * 3.2 = 48.6 high.
    EXPECT_EQ (small.chartArea, juce::Rectangle<float> (4.0f, 35.0f, 192.0f, 55.0f));
    EXPECT_EQ (small.fitArea.getPosition(), juce::Point<float> (40.0f, 38.2f));
    EXPECT_NEAR (small.fitArea.getWidth(), 152.8f, 1.0e-4f);
    EXPECT_NEAR (small.fitArea.getHeight(), 48.6f, 1.0e-4f);
}

// The fitted box fills the fit area (centred, one side touching) and the fast projection gives
// the local projection's pixels for every placement and both projections.
TEST (SpectrogramViewModel, ContextFitsTheBoxAndFastProjectionAgrees)
{
    const auto layout = SpectrogramChartLayout::forSize (900, 500);

    for (auto model : { ProjectionModel::classic, ProjectionModel::trueThreeD })
        for (int placement = 0; placement < 4; ++placement)
            for (float yaw : { -60.0f, 0.0f, 135.0f })
            {
                SpectrogramViewModel view;
                view.projectionMode = model;
                // The cast relies on the placement modes being numbered 0 to 3.
                view.placementMode = (ViewPlacementMode) placement;
                view.viewYaw = yaw;
                view.viewRoll = 20.0f;
                const auto context = view.makeProjectionContext (layout);

                const auto& b = context.projectedBounds;
                // Mapping the corners of the projected bounds to the screen gives the box as
                // drawn, which can be compared with the fit area directly.
                const auto topLeft = context.toScreen (b.getX(), b.getY());
                const auto bottomRight = context.toScreen (b.getRight(), b.getBottom());
                const auto& fit = layout.fitArea;
                EXPECT_NEAR ((topLeft.x + bottomRight.x) / 2.0f, fit.getCentreX(), 0.01f);
                EXPECT_NEAR ((topLeft.y + bottomRight.y) / 2.0f, fit.getCentreY(), 0.01f);
                EXPECT_TRUE (std::abs (bottomRight.x - topLeft.x - fit.getWidth()) < 0.01f
                             || std::abs (bottomRight.y - topLeft.y - fit.getHeight()) < 0.01f);

                for (float x : { 0.0f, 0.25f, 1.0f })
                    for (float y : { -100.0f, -37.0f, 0.0f })
                        for (float z : { 0.0f, 1.1f, context.depthUnits })
                        {
                            const auto local = view.projectLocal (x, y, z, layout.modelWidth, layout.modelHeight);
                            const auto expected = context.toScreen (local.x, local.y);
                            // The fast path starts from the context alone, while the expected
                            // pixel goes through the local projection first. The rounding differs,
                            // hence the tolerance of 0.02 px.
                            const auto fast = view.projectSpectrogramPointFast (x, y, z, context);
                            ASSERT_NEAR (fast.x, expected.x, 0.02f);
                            ASSERT_NEAR (fast.y, expected.y, 0.02f);
                        }

                // A slice's points projected together come out as they do one by one, to the
                // bit (four at a time and the rest), levels outside the range, infinite or not a
                // number and places beyond the frequency axis included.
                constexpr auto infinity = std::numeric_limits<float>::infinity();
                // Nine points make two groups of four and one left over, so both the grouped path
                // and the remainder are exercised. Keep the count off a multiple of four when
                // adding points.
                const float xs[] = { 0.0f, 0.25f, 0.5f, 1.0f, 1.0f, -0.5f, 1.5f, 0.75f, 0.1f };
                const float ys[] = { -100.0f, -37.0f, 5.0f, std::numeric_limits<float>::quiet_NaN(), -200.0f, infinity, -infinity, -60.0f, -99.9f };
                constexpr int count = (int) std::size (xs);
                juce::Point<float> together[count];
                for (float z : { 0.0f, 1.1f, context.depthUnits })
                {
                    view.projectSpectrogramPointsFast (xs, ys, count, z, context, together);
                    // Exact comparison also rejects a NaN in the output, since it would not equal
                    // itself. Bad levels must therefore have been replaced before projecting.
                    for (int i = 0; i < count; ++i)
                        ASSERT_EQ (together[i], view.projectSpectrogramPointFast (xs[i], ys[i], z, context)) << i;
                }
            }
}

TEST (SpectrogramViewModel, ScreenScaleStaysWithinItsLimits)
{
    SpectrogramViewModel view;
    view.viewDepth = 0.0f;
    view.viewYaw = view.viewPitch = view.viewRoll = 0.0f;
    view.projectionMode = ProjectionModel::classic;

    // An empty component leaves no area to fit into, so the scale rests on its lower limit instead
    // of falling to zero.
    EXPECT_FLOAT_EQ (view.makeProjectionContext (SpectrogramChartLayout::forSize (0, 0)).screenScale, 0.05f);
    EXPECT_LE (view.makeProjectionContext (SpectrogramChartLayout::forSize (4000, 3000)).screenScale, 18.0f);
}
} // namespace spectrogram_view_model_test
