#pragma once

#include <array>
#include <cmath>
#include <utility>

/** The vectorscope's ring of kept sample pairs and where a pair lands in the diamond. No GUI
    code. While inactive nothing is kept; every second offered pair is kept, clamped to -1..1,
    and a pair with a NaN channel is dropped before it counts. */
class VectorscopePoints
{
public:
    static constexpr int capacity = 2048;

    struct Point
    {
        float x = 0.0f; // left
        float y = 0.0f; // right
    };

    void push (float left, float right);

    /** What a paint reads: the points, in slot order. */
    using Snapshot = std::array<Point, capacity>;
    void copyTo (Snapshot& snapshot) const { snapshot = points; }

    /** Switches on or off; a change empties the ring. False when the state was already so. */
    bool setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    void clear();

    const std::array<Point, capacity>& getPoints() const noexcept { return points; }
    int getWriteIndex() const noexcept { return writeIndex; }
    int getDecimationCounter() const noexcept { return decimationCounter; }

    /** Cosine and sine of the display rotation (45 degrees). */
    static constexpr float rotationCos = 0.70710677f;
    static constexpr float rotationSin = 0.70710677f;

    /** Centre of a stored pair's dot in a diamond of radius r around (cx, cy): mono below the
        centre, left only towards the lower right, right only towards the lower left. */
    static std::pair<float, float> dotCentre (Point p, float cx, float cy, float r);

    /** Whether a stored pair is near enough to silence to draw no dot. */
    static bool isNearSilence (Point p) { return std::abs (p.x) + std::abs (p.y) < 0.00001f; }

    /** Radius of the diamond for a component size: min(w, h) / 2 - 1, at least 0. */
    static float diamondRadius (float width, float height);

    /** Dot diameter for a component size: min(w, h) / 145 within 1.15..1.85. */
    static float dotDiameter (float width, float height);

private:
    std::array<Point, capacity> points {};
    int writeIndex = 0;
    int decimationCounter = 0;
    bool active = false;
};
