/*
 * Pins the projection arithmetic of PolarFit to known numbers. One test recomputes the direction
 * tables exactly; the others build projection contexts and compare scale, offsets and camera
 * distance with worked values, including views too small for their margins.
 */
#include "ui/constants/PolarFitDirections.h"

#include <gtest/gtest.h>

#include <cmath>

namespace palette_polar_fit_test
{
using namespace PolarFit;

TEST (PalettePolarFit, DirectionsAreTheSinglePrecisionCosinesAndSines)
{
    const auto step = (float) (3.14159265358979323846 / 16.0);
    for (size_t k = 0; k < kAzimuthFitDirections.size(); ++k)
    {
        // The product is rounded to float before it is widened, because the exact comparisons
        // below depend on it. Eight steps, for example, give the float nearest pi/2, whose cosine
        // is about -4.4e-8 and not 0.
        const auto angle = (double) ((float) k * step);
        EXPECT_EQ (kAzimuthFitDirections[k].first, (float) std::cos (angle)) << k;
        EXPECT_EQ (kAzimuthFitDirections[k].second, (float) std::sin (angle)) << k;
        // The elevation table repeats the leading azimuth entries, so it is compared only up to
        // its own length.
        if (k < kElevationFitDirections.size())
        {
            EXPECT_EQ (kElevationFitDirections[k], kAzimuthFitDirections[k]) << k;
        }
    }
}

TEST (PalettePolarFit, WorkedExamplesReproduce)
{
    struct Case
    {
        int w, h;
        float yaw, pitch, roll, perspective;
        float scale, offsetX, offsetY, distance, tolerance;
    };
    // Losing 100 units of height leaves the scale at 170.88, so width limits the fit here; offsetY
    // drops by half the loss, from 285.44 to 235.44.
    const Case cases[] = {
        { 400, 400, 0, 0, 0, 0, 170.88f, 200.0f, 285.44f, 6.5f, 1e-3f },
        { 400, 300, 0, 0, 0, 0, 170.88f, 200.0f, 235.44f, 6.5f, 1e-3f },
        // Given to two decimals only: half a unit of the last digit.
        { 400, 400, 30, 20, 0, 1, 189.55f, 227.29f, 280.59f, 3.25f, 5e-3f },
    };
    for (const auto& c : cases)
    {
        const auto ctx = makeProjectionContext (c.w, c.h, 1.0f, c.yaw, c.pitch, c.roll, c.perspective);
        EXPECT_NEAR (ctx.scale, c.scale, c.tolerance * (c.tolerance > 1e-3f ? 1.0f : 1.0f) + 1e-3f);
        EXPECT_NEAR (ctx.offsetX, c.offsetX, c.tolerance + 1e-3f);
        EXPECT_NEAR (ctx.offsetY, c.offsetY, c.tolerance + 1e-3f);
        EXPECT_FLOAT_EQ (ctx.cameraDistance, c.distance);
    }

    // Without rotation the base point lands at y = 285.44, and one unit up moves it by the scale:
    // 285.44 - 170.88 = 114.56.
    const auto flat = makeProjectionContext (400, 400, 1.0f, 0, 0, 0, 0);
    const auto [cx, cy] = flat.toScreen (0, 0, 0);
    const auto [tx, ty] = flat.toScreen (0, 0, 1);
    EXPECT_NEAR (cx, 200.0f, 1e-3f);
    EXPECT_NEAR (cy, 285.44f, 1e-3f);
    EXPECT_NEAR (tx, 200.0f, 1e-3f);
    EXPECT_NEAR (ty, 114.56f, 1e-3f);
}

TEST (PalettePolarFit, CameraDistanceAndTinyViews)
{
    // The distances fit 3.25 divided by a perspective held to 0.5..2.5: 3.25 / 0.5 = 6.5 and 3.25
    // / 2.5 = 1.3.
    EXPECT_FLOAT_EQ (makeProjectionContext (400, 400, 1, 0, 0, 0, 0.49f).cameraDistance, 6.5f);
    EXPECT_FLOAT_EQ (makeProjectionContext (400, 400, 1, 0, 0, 0, 0.5f).cameraDistance, 6.5f);
    EXPECT_FLOAT_EQ (makeProjectionContext (400, 400, 1, 0, 0, 0, 9.0f).cameraDistance, 1.3f);

    // Narrower than two margins: available length 1, never zero or negative.
    const auto tiny = makeProjectionContext (15, 12, 1, 10, 10, 10, 1);
    EXPECT_GT (tiny.scale, 0.0f);
    EXPECT_TRUE (std::isfinite (tiny.offsetX) && std::isfinite (tiny.offsetY));
    // A 15 by 12 view and a 1 by 1 view both end at the minimum length, so their scales must
    // agree.
    EXPECT_NEAR (tiny.scale, makeProjectionContext (1, 1, 1, 10, 10, 10, 1).scale, 1e-6f);

    // The size factor is limited to 0.01..1.
    EXPECT_FLOAT_EQ (makeProjectionContext (400, 400, 5.0f, 0, 0, 0, 0).scale, 170.88f);
    EXPECT_NEAR (makeProjectionContext (400, 400, 0.0f, 0, 0, 0, 0).scale, 1.7088f, 1e-4f);
}
} // namespace palette_polar_fit_test
