/*
 * Turns frequency, level and age into chart pixels for the spectrogram's classic and 3-D views.
 * SpectrogramChartLayout::forSize derives the areas and model size from the component,
 * makeProjectionContext projects the corners of the data box and finds the scale and offset that
 * fit them, and the fast functions then project points through that context. A context is a
 * snapshot, while the fast functions also read the view's current depth and level range, so it has
 * to be made anew after the view changes. The four-at-a-time code must give the same results as
 * the scalar code.
 */
#include "ui/analysers/spectrogram/SpectrogramViewModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
constexpr float spectrogramDegreesToRadians = juce::MathConstants<float>::pi / 180.0f;

// A NaN fails both comparisons and comes back unchanged, so callers that can meet one test for it
// separately.
float clampViewValue (float value, float low, float high) noexcept
{
    return value < low ? low : (value > high ? high : value);
}

float clampViewUnit (float x) noexcept
{
    return clampViewValue (x, 0.0f, 1.0f);
}

/** A level's place between the floor (0) and the ceiling (1); a level that is not a number sits
    at the floor. */
forcedinline float levelFractionBetween (float db, float dbFloor, float dbCeiling) noexcept
{
    if (! std::isfinite (db))
        db = dbFloor;

    const float clamped = db < dbFloor ? dbFloor : (db > dbCeiling ? dbCeiling : db);
    const float fraction = (clamped - dbFloor) / (dbCeiling - dbFloor);
    // An equal floor and ceiling give 0 / 0 here, which counts as the floor. With a range of -100
    // to 0, a level of -25 gives 0.75.
    return std::isfinite (fraction) ? clampViewUnit (fraction) : 0.0f;
}

// The point the box turns about and the camera's distance, both in model units.
struct SpectrogramCamera
{
    float pivotX, pivotY, pivotZ, distance;
};

SpectrogramCamera spectrogramCameraFor (int modelWidth, int modelHeight, float depthUnits, float viewDepth, float perspective,
                  ViewPlacementMode placement) noexcept
{
    // The minimum of 1 keeps the box from losing its depth when the view depth is 0.
    const float boxDepth = std::max (depthUnits * viewDepth, 1.0f);
    const bool frontPivot = placement == ViewPlacementMode::frontGrid || placement == ViewPlacementMode::frontAnchor;

    // Zeroed first, so the two front placements pivot about the origin: the left edge at the
    // reference level in the newest row. The others turn about the middle of the box.
    SpectrogramCamera camera {};
    if (! frontPivot)
    {
        camera.pivotX = (float) modelWidth / 2.0f;
        camera.pivotY = (float) modelHeight / 2.0f;
        camera.pivotZ = boxDepth / 2.0f;
    }

    const float size = std::max ((float) (modelWidth + modelHeight) / 2.0f, boxDepth);
    // A stronger perspective brings the camera closer. A 600 x 400 model with a depth of 180 has
    // size 500, so perspective 1 gives 1450 and 2.5 gives 580. That is still above the lower bound
    // of 550, which would take effect only with a wider perspective range.
    camera.distance = std::max (2.9f * size / clampViewValue (perspective, 0.5f, 2.5f), 1.1f * size);
    return camera;
}

/** Rotation about the pivot and the perspective divide; Y is the level coordinate, up positive. */
forcedinline SpectrogramProjectedPoint rotateAndProjectSpectrogramPoint (float X, float Y, float Z, float pivotX, float pivotY, float pivotZ,
                                            float cosYaw, float sinYaw, float cosPitch, float sinPitch, float cosRoll,
                                            float sinRoll, float cameraDistance) noexcept
{
    // The pivot is subtracted before the turns and added back after them, so it stays in place.
    // The order is yaw, pitch, roll, and changing it changes the picture: each turn works on the
    // result of the one before.
    const float xc = X - pivotX, yc = Y - pivotY, zc = Z - pivotZ;

    const float x1 = xc * cosYaw - zc * sinYaw;
    const float z1 = xc * sinYaw + zc * cosYaw;
    const float y2 = yc * cosPitch + z1 * sinPitch;
    const float z2 = z1 * cosPitch - yc * sinPitch;
    const float x3 = x1 * cosRoll - y2 * sinRoll;
    const float y3 = x1 * sinRoll + y2 * cosRoll;

    const float xr = x3 + pivotX, yr = y3 + pivotY, zr = z2 + pivotZ;

    // Points closer than a fifth of the camera distance are scaled as if they were there.
    const float k = cameraDistance / std::max (cameraDistance + zr, 0.2f * cameraDistance);
    // Y is negated because component pixels grow downwards. With a camera distance of 1000, a
    // depth of 500 scales by 0.67, 0 by 1 and -900 by 5, the largest possible factor. The depth
    // itself is returned without the divide.
    return { xr * k, -yr * k, zr };
}

/** A point of the true 3-D projection in component pixels, through a prepared context. */
forcedinline juce::Point<float> projectThreeD (float x, float y, float z, float viewDepth, float dbFloor, float dbCeiling,
                                               const SpectrogramProjectionContext& c) noexcept
{
    // The bracket equals the reference level's own height, so the reference lands at 0. With a
    // range of -120 to 0, a reference of -100 and a height of 600, the baseline offset is 500 and
    // a level of -40 gives 400 - 100 = 300.
    const float level = levelFractionBetween (y, dbFloor, dbCeiling) * (float) c.modelHeight - ((float) c.modelHeight - c.baselineOffset);
    const auto p = rotateAndProjectSpectrogramPoint (clampViewUnit (x) * (float) c.modelWidth, level, z * viewDepth, c.pivotX, c.pivotY, c.pivotZ, c.cosYaw,
                                                     c.sinYaw, c.cosPitch, c.sinPitch, c.cosRoll, c.sinRoll, c.cameraDistance);
    return c.toScreen (p.x, p.y);
}

#if defined(__SSE2__)
/** projectThreeD for four points at a time, operation for operation (so to the bit), at one
    depth (already multiplied by the view depth); returns how many points it projected (the
    multiple of four below count). A slice projects hundreds of points per paint. */
static_assert (sizeof (juce::Point<float>) == 2 * sizeof (float), "points are stored as pairs of floats");

// Any change to the scalar functions has to be repeated here. The last one to three points of a
// row may come from the scalar code, and a difference would show as a step in the line.
int projectThreeDFours (const float* xs, const float* ys, int count, float depth, float dbFloor, float dbCeiling,
                        const SpectrogramProjectionContext& c, juce::Point<float>* out) noexcept
{
    const auto select = [] (__m128 mask, __m128 a, __m128 b) { return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b)); };
    // value < low ? low : (value > high ? high : value), as clampViewValue
    const auto clamp = [&select] (__m128 v, __m128 low, __m128 high)
    { return select (_mm_cmplt_ps (v, low), low, select (_mm_cmpgt_ps (v, high), high, v)); };
    // Subtracting a finite number from itself gives 0, while infinity and NaN both give NaN, which
    // compares unequal to 0.
    const auto isFinite = [] (__m128 v) { return _mm_cmpeq_ps (_mm_sub_ps (v, v), _mm_setzero_ps()); };
    const auto splat = [] (float v) { return _mm_set1_ps (v); };

    const auto zero = _mm_setzero_ps(), one = splat (1.0f);
    const auto floor = splat (dbFloor), ceiling = splat (dbCeiling), range = splat (dbCeiling - dbFloor);
    const auto modelHeight = splat ((float) c.modelHeight), modelWidth = splat ((float) c.modelWidth);
    const auto levelShift = splat ((float) c.modelHeight - c.baselineOffset);
    const auto pivotX = splat (c.pivotX), pivotY = splat (c.pivotY), pivotZ = splat (c.pivotZ);
    const auto cosYaw = splat (c.cosYaw), sinYaw = splat (c.sinYaw), cosPitch = splat (c.cosPitch), sinPitch = splat (c.sinPitch);
    const auto cosRoll = splat (c.cosRoll), sinRoll = splat (c.sinRoll);
    const auto distance = splat (c.cameraDistance), nearest = splat (0.2f * c.cameraDistance);
    const auto scale = splat (c.screenScale), offsetX = splat (c.screenOffset.x), offsetY = splat (c.screenOffset.y);
    // The whole row lies at one depth, so this term is the same for all its points and is worked
    // out once before the loop.
    const auto zc = _mm_sub_ps (splat (depth), pivotZ);
    // Negative zero has just the sign bit set, so the exclusive-or below flips the sign exactly as
    // the scalar minus does, for zeros too.
    const auto signBit = splat (-0.0f);

    // Clearing the two lowest bits rounds down to a multiple of four: a count of 10 gives 8, and
    // the caller projects the other two.
    const int fours = count & ~3;
    for (int i = 0; i < fours; i += 4)
    {
        // levelFractionBetween
        auto db = _mm_loadu_ps (ys + i);
        db = select (isFinite (db), db, floor);
        const auto fraction = _mm_div_ps (_mm_sub_ps (clamp (db, floor, ceiling), floor), range);
        const auto unit = select (isFinite (fraction), clamp (fraction, zero, one), zero);
        const auto level = _mm_sub_ps (_mm_mul_ps (unit, modelHeight), levelShift);

        // rotateAndProjectSpectrogramPoint
        const auto xc = _mm_sub_ps (_mm_mul_ps (clamp (_mm_loadu_ps (xs + i), zero, one), modelWidth), pivotX);
        const auto yc = _mm_sub_ps (level, pivotY);
        const auto x1 = _mm_sub_ps (_mm_mul_ps (xc, cosYaw), _mm_mul_ps (zc, sinYaw));
        const auto z1 = _mm_add_ps (_mm_mul_ps (xc, sinYaw), _mm_mul_ps (zc, cosYaw));
        const auto y2 = _mm_add_ps (_mm_mul_ps (yc, cosPitch), _mm_mul_ps (z1, sinPitch));
        const auto z2 = _mm_sub_ps (_mm_mul_ps (z1, cosPitch), _mm_mul_ps (yc, sinPitch));
        const auto x3 = _mm_sub_ps (_mm_mul_ps (x1, cosRoll), _mm_mul_ps (y2, sinRoll));
        const auto y3 = _mm_add_ps (_mm_mul_ps (x1, sinRoll), _mm_mul_ps (y2, cosRoll));
        const auto xr = _mm_add_ps (x3, pivotX), yr = _mm_add_ps (y3, pivotY), zr = _mm_add_ps (z2, pivotZ);
        // std::max (a, b) is b > a ? b : a, which is what maxps (b, a) picks, not-a-numbers too.
        const auto k = _mm_div_ps (distance, _mm_max_ps (nearest, _mm_add_ps (distance, zr)));
        const auto px = _mm_mul_ps (xr, k), py = _mm_mul_ps (_mm_xor_ps (yr, signBit), k);

        // toScreen, and the points' x and y side by side
        const auto sx = _mm_add_ps (_mm_mul_ps (scale, px), offsetX), sy = _mm_add_ps (_mm_mul_ps (scale, py), offsetY);
        auto* target = reinterpret_cast<float*> (out + i);
        // The low halves interleave to x0 y0 x1 y1 and the high halves to x2 y2 x3 y3, the order
        // of the point array. The stores are unaligned because an array of points need not start
        // on a 16-byte boundary.
        _mm_storeu_ps (target, _mm_unpacklo_ps (sx, sy));
        _mm_storeu_ps (target + 4, _mm_unpackhi_ps (sx, sy));
    }
    return fours;
}
#endif
} // namespace

//==============================================================================
SpectrogramChartLayout SpectrogramChartLayout::forSize (int w, int h)
{
    SpectrogramChartLayout layout;

    // 340 x 250 is the size with factor 1. A component of 510 x 500 gives the smaller ratio, 1.5,
    // and one without an area gives 1.
    layout.sizeFactor = (w <= 0 || h <= 0) ? 1.0f : clampViewValue (std::min ((float) w / 340.0f, (float) h / 250.0f), 0.8f, 1.5f);
    layout.inset = clampViewValue (4.0f * layout.sizeFactor, 2.0f, 6.0f);
    layout.labelSize = 12.0f * layout.sizeFactor;
    // The minimum of 1 keeps the model sizes positive in a component smaller than the margins
    // taken off here.
    layout.modelWidth = std::max (w - 140, 1);
    layout.modelHeight = std::max (h - 173, 1);
    // The area runs from 4 to w - 4 across and from 35 to h - 30 down; the inner limits leave at
    // least one pixel each way.
    layout.chartArea = { 4.0f, 35.0f, (float) (std::max (w - 4, 5) - 4), (float) (std::max (h - 30, 36) - 35) };

    // Four times the label size, held between 40 and 64 to leave room for the level labels. The
    // pieces meet at a label size of 10.
    layout.leftMargin = layout.labelSize < 10.0f ? 40.0f : 4.0f * std::min (layout.labelSize, 16.0f);
    layout.leftMargin = std::max (layout.leftMargin, 4.0f + layout.inset);

    const auto& chart = layout.chartArea;
    // The right edge of the inset chart minus the left margin. At 640 x 400 the chart is 632 wide,
    // the inset 6 and the margin 64, so the width is 4 + 6 + 620 - 64 = 566.
    const float fitWidth = std::max (0.0f, 4.0f + layout.inset + std::max (chart.getWidth() - 2.0f * layout.inset, 0.0f) - layout.leftMargin);
    const float fitHeight = std::max (0.0f, chart.getHeight() - 2.0f * layout.inset);
    layout.fitArea = { layout.leftMargin, 35.0f + layout.inset, fitWidth, fitHeight };
    return layout;
}

//==============================================================================
void SpectrogramViewModel::clampViewAngles()
{
    // Angles stop at their limits and do not wrap: a yaw of 190 becomes 180, not -170. Roll has
    // its own range, from 0 to a full turn.
    viewYaw = clampViewValue (viewYaw, -180.0f, 180.0f);
    viewPitch = clampViewValue (viewPitch, -180.0f, 180.0f);
    viewRoll = clampViewValue (viewRoll, 0.0f, 360.0f);
    viewDepth = clampViewValue (viewDepth, 0.0f, 540.0f);
}

float SpectrogramViewModel::levelFraction (float db) const noexcept
{
    return levelFractionBetween (db, dbFloor, dbCeiling);
}

float SpectrogramViewModel::referenceDb() const noexcept
{
    // The level drawn as the base of the plot. A floor of -60 is its own base, while with a floor
    // of -120 the base is -100 and quieter levels project below it.
    return std::max (dbFloor, -100.0f);
}

float SpectrogramViewModel::depthUnits() const noexcept
{
    // One frame or none has no extent in time; it still gets one unit, the same minimum that short
    // histories get.
    if (visibleHistoryFrames <= 1)
        return 1.0f;
    return std::max (1.0f, (float) (visibleHistoryFrames - 1) / framesPerDepthUnit);
}

float SpectrogramViewModel::unwarpedFrequencyPosition (float hz) noexcept
{
    if (std::isnan (hz))
        return 0.0f;

    // The clamp also brings infinities into range. From 20 Hz to 20 kHz are three decades, hence
    // the divisor: 1 kHz gives (3 - 1.301) / 3 = 0.566.
    const double f = clampViewValue (hz, 20.0f, 20000.0f);
    return (float) ((std::log10 (f) - std::log10 (20.0)) / 3.0);
}

float SpectrogramViewModel::warpPosition (float unwarped, float warp) noexcept
{
    // The curve is two cubic pieces that join at the knee. It maps 0 to 0, the knee to a and 1 to
    // 1, so warping moves the middle and leaves both ends of the axis in place.
    const double knee = oneKilohertzPosition;
    const double upperSpan = 1.0 - knee;
    // Where the knee ends up: a warp of 0 puts it at 0.35, -1 at 0.69 and 1 at the lower limit of
    // 0.05. A smaller value leaves more of the axis to the high frequencies.
    const double a = clampViewValue (0.35f - 0.34f * warp, 0.05f, 0.95f);
    const double lowSecant = a / knee;
    const double highSecant = (1.0 - a) / upperSpan;
    // The harmonic mean of the two slopes is at most twice the smaller one, which keeps both
    // pieces rising, so two frequencies cannot swap places. For a knee at 0.566 and a = 0.35 the
    // slopes 0.62 and 1.50 give 0.88.
    const double kneeTangent = lowSecant > 0.0 && highSecant > 0.0 ? 2.0 * lowSecant * highSecant / (lowSecant + highSecant) : 1.0;

    const double x0 = unwarped;
    double result = 0.0;

    if (x0 <= knee)
    {
        const double t = x0 / knee;
        // The weight of the starting value is left out because the piece starts at 0. The slopes
        // are multiplied by the knee because t runs from 0 to 1 across it.
        const double h10 = t * t * t - 2.0 * t * t + t, h11 = t * t * t - t * t, h01 = 3.0 * t * t - 2.0 * t * t * t;
        result = knee * (h10 * lowSecant + h11 * kneeTangent) + h01 * a;
    }
    else
    {
        const double t = (x0 - knee) / upperSpan;
        const double h00 = 2.0 * t * t * t - 3.0 * t * t + 1.0, h10 = t * t * t - 2.0 * t * t + t, h11 = t * t * t - t * t,
                     h01 = 3.0 * t * t - 2.0 * t * t * t;
        // At t = 0 just the first term remains and gives a, so this piece starts where the lower
        // one ends. The end value is 1, so h01 stands alone.
        result = h00 * a + upperSpan * (h10 * kneeTangent + h11 * highSecant) + h01;
    }

    return std::isfinite (result) ? clampViewUnit ((float) result) : 0.0f;
}

float SpectrogramViewModel::frequencyAxisPosition (float hz) const noexcept
{
    return warpPosition (unwarpedFrequencyPosition (hz), gridWarp);
}

//==============================================================================
SpectrogramProjectedPoint SpectrogramViewModel::projectSpectrogramLocalPointForView (float x, float y, float z, int modelWidth,
                                                                                    int modelHeight, float reference, float units,
                                                                                    float yaw, float pitch, float roll, float depth,
                                                                                    float perspective, ProjectionModel model,
                                                                                    ViewPlacementMode placement) const noexcept
{
    const float level = (levelFraction (y) - levelFraction (reference)) * (float) modelHeight;
    const float yawRad = yaw * spectrogramDegreesToRadians, pitchRad = pitch * spectrogramDegreesToRadians, rollRad = roll * spectrogramDegreesToRadians;

    if (model == ProjectionModel::classic)
    {
        // The classic view shifts rows instead of turning them, so roll, perspective and placement
        // have no effect. With a yaw of -30 and a depth of 200, a point one unit back moves 100
        // pixels right; a pitch of 30 moves it 100 up.
        const float px = clampViewUnit (x) * (float) modelWidth + std::sin (-yawRad) * depth * z;
        const float py = -level - std::sin (pitchRad) * depth * z;
        return { px, py, z };
    }

    const auto camera = spectrogramCameraFor (modelWidth, modelHeight, units, depth, perspective, placement);
    return rotateAndProjectSpectrogramPoint (clampViewUnit (x) * (float) modelWidth, level, z * depth, camera.pivotX, camera.pivotY, camera.pivotZ,
                             std::cos (yawRad), std::sin (yawRad), std::cos (pitchRad), std::sin (pitchRad), std::cos (rollRad),
                             std::sin (rollRad), camera.distance);
}

SpectrogramProjectedPoint SpectrogramViewModel::projectLocal (float x, float y, float z, int modelWidth, int modelHeight) const noexcept
{
    return projectSpectrogramLocalPointForView (x, y, z, modelWidth, modelHeight, referenceDb(), depthUnits(), viewYaw, viewPitch,
                                                viewRoll, viewDepth, viewPerspective, projectionMode, placementMode);
}

SpectrogramProjectionContext SpectrogramViewModel::makeProjectionContext (const SpectrogramChartLayout& layout) const noexcept
{
    SpectrogramProjectionContext context;
    context.chartArea = layout.chartArea;
    context.referenceDb = referenceDb();
    context.depthUnits = depthUnits();
    context.modelWidth = layout.modelWidth;
    context.modelHeight = layout.modelHeight;
    context.projectionModel = projectionMode;

    // The limits start reversed, so the first finite corner replaces all four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool anyFinite = false;

    // The eight corners of the data box: both ends of the frequency axis, the reference level and
    // the ceiling, the newest row and the oldest.
    for (float x : { 0.0f, 1.0f })
        for (float y : { context.referenceDb, dbCeiling })
            for (float z : { 0.0f, context.depthUnits })
            {
                const auto p = projectLocal (x, y, z, layout.modelWidth, layout.modelHeight);
                // One such corner would spoil the bounds, so it is left out; with none left the
                // bounds are empty.
                if (! std::isfinite (p.x) || ! std::isfinite (p.y))
                    continue;
                anyFinite = true;
                minX = std::min (minX, p.x);
                maxX = std::max (maxX, p.x);
                minY = std::min (minY, p.y);
                maxY = std::max (maxY, p.y);
            }

    context.projectedBounds = anyFinite ? juce::Rectangle<float> (minX, minY, maxX - minX, maxY - minY) : juce::Rectangle<float>();

    const auto& fit = layout.fitArea;
    const auto& bounds = context.projectedBounds;
    // One scale serves both directions so the box keeps its proportions. A fit area of 566 x 323
    // and bounds of 800 x 500 give the smaller of 0.71 and 0.65. The minimum of 1 avoids dividing
    // by an empty extent.
    const float scale = std::min (fit.getWidth() / std::max (bounds.getWidth(), 1.0f), fit.getHeight() / std::max (bounds.getHeight(), 1.0f));
    context.screenScale = clampViewValue (std::isfinite (scale) ? scale : 1.0f, 0.05f, 18.0f);
    // Centres the scaled bounds in the fit area and cancels their own origin. With fit x 64 and
    // width 566, bounds x -100 and width 800 at 0.646, the offset is 64 + 24.6 + 64.6 = 153.2,
    // which puts the left corner at 88.6.
    context.screenOffset = { fit.getX() + (fit.getWidth() - bounds.getWidth() * context.screenScale) / 2.0f - bounds.getX() * context.screenScale,
                             fit.getY() + (fit.getHeight() - bounds.getHeight() * context.screenScale) / 2.0f - bounds.getY() * context.screenScale };

    // This must take the same inputs as the camera behind projectLocal above; otherwise the points
    // would not lie in the bounds the scale was fitted to.
    const auto camera = spectrogramCameraFor (layout.modelWidth, layout.modelHeight, context.depthUnits, viewDepth, viewPerspective, placementMode);
    context.cameraDistance = camera.distance;
    context.pivotX = camera.pivotX;
    context.pivotY = camera.pivotY;
    context.pivotZ = camera.pivotZ;

    const float yawRad = viewYaw * spectrogramDegreesToRadians, pitchRad = viewPitch * spectrogramDegreesToRadians, rollRad = viewRoll * spectrogramDegreesToRadians;
    // The sines and cosines are taken once per context, which is what spares the fast path from
    // working them out for each point.
    context.cosYaw = std::cos (yawRad);
    context.sinYaw = std::sin (yawRad);
    context.cosPitch = std::cos (pitchRad);
    context.sinPitch = std::sin (pitchRad);
    context.cosRoll = std::cos (rollRad);
    context.sinRoll = std::sin (rollRad);
    // The distance from the ceiling down to the reference level in model units; projectThreeD
    // subtracts it from the height to get the reference's own level.
    context.baselineOffset = (1.0f - levelFraction (context.referenceDb)) * (float) layout.modelHeight;
    return context;
}

juce::Point<float> SpectrogramViewModel::projectSpectrogramPointFast (float x, float y, float z,
                                                                     const SpectrogramProjectionContext& c) const noexcept
{
    if (c.projectionModel != ProjectionModel::trueThreeD)
    {
        // The classic view takes its angles from the view model at the time of the call and just
        // the sizes, reference and screen fit from the context.
        const auto p = projectSpectrogramLocalPointForView (x, y, z, c.modelWidth, c.modelHeight, c.referenceDb, c.depthUnits, viewYaw,
                                                            viewPitch, viewRoll, viewDepth, viewPerspective, c.projectionModel,
                                                            placementMode);
        return c.toScreen (p.x, p.y);
    }

    return projectThreeD (x, y, z, viewDepth, dbFloor, dbCeiling, c);
}

void SpectrogramViewModel::projectSpectrogramPointsFast (const float* x, const float* y, int count, float z,
                                                        const SpectrogramProjectionContext& context, juce::Point<float>* out) const noexcept
{
    if (context.projectionModel != ProjectionModel::trueThreeD)
    {
        for (int i = 0; i < count; ++i)
            out[i] = projectSpectrogramPointFast (x[i], y[i], z, context);
        return;
    }

    // Stays 0 where the four-at-a-time code is not built, and the loop below then projects the
    // whole row. Otherwise it picks up the remainder: of 301 points, 300 are done and one is left.
    int done = 0;
#if defined(__SSE2__)
    // The depth is multiplied here because this function expects it scaled, whereas projectThreeD
    // multiplies it itself.
    done = projectThreeDFours (x, y, count, z * viewDepth, dbFloor, dbCeiling, context, out);
#endif
    for (int i = done; i < count; ++i)
        out[i] = projectThreeD (x[i], y[i], z, viewDepth, dbFloor, dbCeiling, context);
}
