#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

namespace juce { class Random; }

/** The numbers behind the polar sample display, free of GUI code: the ring of kept pairs, where
    a pair lands on the half disc, the sparks loud pairs throw off and the smoothed level that
    lifts the points in the 3-D view. */
namespace PolarSample
{
struct SamplePoint
{
    float left = 0.0f, right = 0.0f;
    float level = 0.0f;        // -1: no level of its own (the 3-D view uses the smoothed level)
    std::uint32_t stamp = 0;   // sample counter when stored

    // Where the pair lands on a half disc of radius 1 around (0, 0) (see mapPair), worked out
    // once when it is stored; a plot scales and moves it. Not finite for a NaN pair.
    float unitX = 0.0f, unitY = 0.0f, unitRadius = 0.0f;
    bool folded = false;
};

/** Ring of the last 2,048 kept pairs. Every second offered pair is kept, clamped to -1..1
    (NaN passes the clamp and is left to the mapping, which then yields nothing). */
class PointRing
{
public:
    static constexpr int capacity = 2048;

    void push (float left, float right);
    void clear();

    /** What the paint reads: the whole ring. */
    using Snapshot = PointRing;
    void copyTo (Snapshot& snapshot) const { snapshot = *this; }

    const std::array<SamplePoint, capacity>& getPoints() const noexcept { return points; }
    int getWriteIndex() const noexcept { return writeIndex; }
    std::uint32_t getSampleCounter() const noexcept { return sampleCounter; }
    int getDecimationCounter() const noexcept { return decimationCounter; }

    /** Age of a slot in kept pairs, 0 for the newest; wraps correctly past 2^32. */
    std::uint32_t ageOf (int slot) const noexcept { return sampleCounter - points[(std::size_t) slot].stamp; }

    /** For tests of the counter's wrap-around. */
    void setSampleCounterForTest (std::uint32_t value) noexcept { sampleCounter = value; }

private:
    std::array<SamplePoint, capacity> points {};
    int writeIndex = 0;
    std::uint32_t sampleCounter = 0;
    int decimationCounter = 0;
};

/** The half disc of a component: centre (0.5 w, 0.85 h), radius min(0.85 h - 10, 0.45 w). */
struct PlotGeometry
{
    float centreX = 0.0f, centreY = 0.0f, radius = 0.0f;

    static PlotGeometry forSize (float width, float height);
    /** The same, made smaller and moved left as far as needed to keep 2 px off the box (the
        view's toggles in its top right corner). */
    static PlotGeometry forSize (float width, float height, juce::Rectangle<float> keepClear);
    float dotDiameter() const;    // R / 65 within 1.1..1.75
    float haloSize() const;       // R / 38 within 2.2..3.2
    float sparkScale() const;     // R / 95 within 0.9..1.35
};

/** Where a pair lands: direction atan2(L + R, R - L), folded onto the upper half when negative;
    distance min(1, |(L, R)|) * R. */
struct MappedPoint
{
    float x = 0.0f, y = 0.0f;
    float radius = 0.0f;
    bool folded = false;
};

MappedPoint mapPair (float left, float right, const PlotGeometry& plot);

/** Where a stored point lands on a plot: its half-disc position scaled and moved. */
MappedPoint placeOnPlot (const SamplePoint& point, const PlotGeometry& plot);

/** Floor direction of a pair in radians (0..pi) and whether it was folded. */
float directionOf (float left, float right, bool& folded);

/** Whether a mapped position can be drawn: finite and within 2^30. */
bool isDrawable (float x, float y);

struct CachedPoint
{
    float x, y;
    float radius;
    bool folded;
    int age;
};

/** Plot positions of every drawable ring slot, in slot order. */
void rebuildCachedPoints (const PointRing& ring, const PlotGeometry& plot, std::vector<CachedPoint>& cached);

/** The drawing group of a party link: from a point of weight c (1 for the newest, falling with
    age) to a later one at distance d, with links reaching up to linkLength. k = (1 - d / L)^2;
    alpha level trunc(c k 16) within 0..15 (alpha (level + 0.5) / 16 * 0.55), width level
    trunc(k 8) within 0..7. */
struct LinkStyle
{
    int alphaLevel = 0, widthLevel = 0;

    static LinkStyle of (float distance, float linkLength, float weight);
};

struct Particle
{
    float x, y;
    float vx, vy;
    float life;
    bool folded;
};

/** Sparks thrown off by the newest loud pairs; at most 100 alive. */
class Sparks
{
public:
    static constexpr int maxParticles = 100;

    Sparks() { particles.reserve (maxParticles); }

    /** One 16 ms tick: every spark moves twice its velocity and loses 0.02 life, dead ones go;
        then each of the ten newest slots louder than 0.7 gives birth while there is room. */
    void tick (const PointRing& ring, const PlotGeometry& plot, juce::Random& random);

    const std::vector<Particle>& getParticles() const noexcept { return particles; }
    void clear() { particles.clear(); }

private:
    std::vector<Particle> particles;
};

/** The 3-D view's level: the ring's RMS shaped to 0..1, rising fast and falling slowly. */
class SmoothedLevel
{
public:
    /** Target from the ring: 1.35 * sqrt(mean((L^2 + R^2) / 2))^0.55, within 0..1; slots that
        are not finite are left out of the mean. */
    static float targetFor (const PointRing& ring);

    /** One tick towards the target: 14 % of the way up, 2.5 % down, snapping within 0.001. */
    void step (float target);

    float get() const noexcept { return value; }
    void setForTest (float v) noexcept { value = v; }

private:
    float value = 0.0f;
};

/** Level bucket of a height level h (0..1): trunc(12 h) within 0..11. */
int levelBucket (float h);

/** Dot diameter of a 3-D point in a bucket at perspective factor p: within 1.1..2.35. */
float dotDiameter3D (int bucket, float perspectiveFactor);
} // namespace PolarSample
