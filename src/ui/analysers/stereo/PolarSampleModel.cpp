/*
 * Turns stereo sample pairs into points on a half-disc plot, along with the sparks, link styles
 * and smoothed level drawn from them. A pushed pair is mapped once against a unit plot and kept in
 * the ring, so later passes only scale and shift the stored position to the current geometry. The
 * cached points, the sparks and the level target each read the ring without changing it. Sparks
 * and the smoothed level carry state from one tick or step to the next, so their pace follows how
 * often they are called.
 */
#include "ui/analysers/stereo/PolarSampleModel.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace PolarSample
{
// Keeps every second pair and overwrites the slot at the write index once the ring has wrapped.
void PointRing::push (float left, float right)
{
    // The post-increment lets the counter reach 1 on the dropped call, so the first pair after a
    // clear is skipped and the second is stored.
    if (decimationCounter++ <= 0)
        return;
    decimationCounter = 0;

    auto& slot = points[(size_t) writeIndex];
    slot.left = std::clamp (left, -1.0f, 1.0f);
    slot.right = std::clamp (right, -1.0f, 1.0f);
    slot.level = -1.0f;
    // Stamps start at 1 and count stored points, not incoming pairs.
    slot.stamp = ++sampleCounter;

    // Centre 0,0 and radius 1 give a size-independent position, so a resize needs no new
    // trigonometry.
    const auto unit = mapPair (slot.left, slot.right, { 0.0f, 0.0f, 1.0f });
    slot.unitX = unit.x;
    slot.unitY = unit.y;
    slot.unitRadius = unit.radius;
    slot.folded = unit.folded;
    writeIndex = (writeIndex + 1) % capacity;
}

void PointRing::clear()
{
    points.fill ({});
    writeIndex = 0;
    sampleCounter = 0;
    decimationCounter = 0;
}

PlotGeometry PlotGeometry::forSize (float width, float height)
{
    // For 400 x 200 the centre is (200, 170) and the radius min(160, 180) = 160.
    return { 0.5f * width, 0.85f * height, std::min (0.85f * height - 10.0f, 0.45f * width) };
}

PlotGeometry PlotGeometry::forSize (float width, float height, juce::Rectangle<float> keepClear)
{
    const auto full = forSize (width, height);
    // The negated test also catches a NaN radius, which would pass a plain "<= 0" check.
    if (keepClear.isEmpty() || ! (full.radius > 0.0f))
        return full;

    // The half disc lies above its centre line: only the box's part above that line matters.
    const auto clearOf = [&keepClear, &full] (float centreX, float radius)
    {
        if (keepClear.getY() >= full.centreY)
            return true;
        // Distance from the disc's centre to the nearest point of the box, zero on an axis where
        // they overlap; 2 px of gap are kept.
        const auto dx = std::max (0.0f, std::max (keepClear.getX() - centreX, centreX - keepClear.getRight()));
        const auto dy = std::max (0.0f, full.centreY - keepClear.getBottom());
        return std::hypot (dx, dy) >= radius + 2.0f;
    };

    // The largest disc that clears the box, as near the middle as it can be.
    for (auto radius = full.radius; radius > 0.0f; radius -= 1.0f)
        for (auto centreX = full.centreX; centreX >= radius + 4.0f; centreX -= 1.0f)
            if (clearOf (centreX, radius))
                return { centreX, full.centreY, radius };
    return { full.centreX, full.centreY, 0.0f };
}

float PlotGeometry::dotDiameter() const { return std::clamp (radius / 65.0f, 1.1f, 1.75f); }
float PlotGeometry::haloSize() const { return std::clamp (radius / 38.0f, 2.2f, 3.2f); }
float PlotGeometry::sparkScale() const { return std::clamp (radius / 95.0f, 0.9f, 1.35f); }

// Equal channels point straight up (pi/2), right alone gives pi/4 and left alone 3 pi/4. A
// negative angle is turned by half a circle into the upper half and flagged as folded, so -0.5,
// -0.5 lands on the same line as 0.5, 0.5.
float directionOf (float left, float right, bool& folded)
{
    auto a = std::atan2 (left + right, right - left);
    folded = a < 0.0f;
    if (folded)
        a += juce::MathConstants<float>::pi;
    return a;
}

MappedPoint mapPair (float left, float right, const PlotGeometry& plot)
{
    MappedPoint p;
    const auto a = directionOf (left, right, p.folded);
    const auto m = std::sqrt (left * left + right * right);
    // A pair of 1, 1 has magnitude 1.41 and is held at the rim.
    p.radius = std::min (1.0f, m) * plot.radius;
    p.x = plot.centreX + p.radius * std::cos (a);
    p.y = plot.centreY - p.radius * std::sin (a);
    return p;
}

MappedPoint placeOnPlot (const SamplePoint& point, const PlotGeometry& plot)
{
    MappedPoint p;
    p.radius = point.unitRadius * plot.radius;
    p.x = plot.centreX + point.unitX * plot.radius;
    // Added, not subtracted: unitY already had its sign flipped for downward screen coordinates
    // when the pair was pushed.
    p.y = plot.centreY + point.unitY * plot.radius;
    p.folded = point.folded;
    return p;
}

bool isDrawable (float x, float y)
{
    constexpr float limit = 1073741824.0f;
    return std::isfinite (x) && std::isfinite (y) && std::abs (x) < limit && std::abs (y) < limit;
}

void rebuildCachedPoints (const PointRing& ring, const PlotGeometry& plot, std::vector<CachedPoint>& cached)
{
    // Entries follow slot order rather than age, and skipped points shift the indices, so each
    // entry carries its own age.
    cached.clear();
    const auto& points = ring.getPoints();
    for (int i = 0; i < PointRing::capacity; ++i)
    {
        const auto mapped = placeOnPlot (points[(size_t) i], plot);
        if (isDrawable (mapped.x, mapped.y))
            cached.push_back ({ mapped.x, mapped.y, mapped.radius, mapped.folded, (int) ring.ageOf (i) });
    }
}

LinkStyle LinkStyle::of (float distance, float linkLength, float weight)
{
    // Expects distance within linkLength, since squaring would make a longer link grow strong
    // again. At half the length with weight 1, k is 0.25 and the result is 4 and 2.
    const auto closeness = 1.0f - distance / linkLength;
    const auto k = closeness * closeness;
    return { std::clamp ((int) (weight * k * 16.0f), 0, 15), std::clamp ((int) (k * 8.0f), 0, 7) };
}

void Sparks::tick (const PointRing& ring, const PlotGeometry& plot, juce::Random& random)
{
    // Moving and expiring come first, which frees room under the cap and leaves new sparks at
    // their point until the next tick. A spark drifts 1 px per tick and lasts about 50 ticks.
    for (auto& p : particles)
    {
        p.x += 2.0f * p.vx;
        p.y += 2.0f * p.vy;
        p.life -= 0.02f;
    }
    particles.erase (std::remove_if (particles.begin(), particles.end(), [] (const Particle& p) { return p.life <= 0.0f; }),
                     particles.end());

    // Only the ten newest slots can be young enough; they are visited in slot order, as a
    // walk over the whole ring would meet them (the sparks' random directions follow that order).
    constexpr int youngest = 10;
    std::array<int, youngest> slots {};
    // The write index names the next slot to fill, so the newest is one behind it; adding capacity
    // keeps the remainder from going negative.
    for (int k = 0; k < youngest; ++k)
        slots[(size_t) k] = (ring.getWriteIndex() - 1 - k + PointRing::capacity) % PointRing::capacity;
    std::sort (slots.begin(), slots.end());

    const auto& points = ring.getPoints();
    for (const auto i : slots)
    {
        if ((int) particles.size() >= maxParticles)
            break;
        const auto& point = points[(size_t) i];
        // A loud point is not marked as used, so it throws another spark on each tick while it is
        // young enough.
        if (std::sqrt (point.left * point.left + point.right * point.right) <= 0.7f || ring.ageOf (i) > 9)
            continue;

        const auto mapped = placeOnPlot (point, plot);
        if (! isDrawable (mapped.x, mapped.y))
            continue;
        const auto f = 2.0f * juce::MathConstants<float>::pi * std::min (random.nextFloat(), 0.9999999f);
        particles.push_back ({ mapped.x, mapped.y, 0.5f * std::cos (f), 0.5f * std::sin (f), 1.0f, mapped.folded });
    }
}

float SmoothedLevel::targetFor (const PointRing& ring)
{
    // A NaN pair in the ring would otherwise blank the whole view until it is overwritten.
    double sum = 0.0;
    int count = 0;
    for (const auto& p : ring.getPoints())
    {
        const auto energy = (p.left * p.left + p.right * p.right) / 2.0f;
        if (std::isfinite (energy))
        {
            sum += energy;
            ++count;
        }
    }
    // Pairs of 0.5, 0.5 give a mean of 0.25, a root of 0.5 and a target of about 0.92; the
    // exponent lifts quiet material.
    const auto mean = count > 0 ? (float) (sum / count) : 0.0f;
    return std::clamp (1.35f * std::pow (std::sqrt (mean), 0.55f), 0.0f, 1.0f);
}

void SmoothedLevel::step (float target)
{
    // A NaN here would otherwise survive each later blend.
    if (! std::isfinite (value))
        value = 0.0f;
    if (! std::isfinite (target))
        return;

    // Rises quickly and falls slowly: from 0 towards 1 the first step gives 0.14, while from 1
    // towards 0 it gives 0.975.
    const auto k = target > value ? 0.14f : 0.025f;
    value += (target - value) * k;
    if (std::abs (target - value) <= 0.001f)
        value = target;
}

int levelBucket (float h)
{
    // 0.5 falls in bucket 6; the clamp keeps 1.0, which would give 12, in bucket 11.
    return std::clamp ((int) (h * 12.0f), 0, 11);
}

float dotDiameter3D (int bucket, float perspectiveFactor)
{
    // Uses the middle of the bucket: bucket 6 at factor 1 gives 1.7.
    auto d = (((float) bucket + 0.5f) / 12.0f * 1.2f + 1.05f) * perspectiveFactor;
    // Written as a negation so that a NaN factor also ends at the minimum.
    if (! (d >= 1.1f))
        d = 1.1f;
    return std::min (d, 2.35f);
}
} // namespace PolarSample
