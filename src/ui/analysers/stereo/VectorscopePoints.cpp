/*
 * Thins, clamps and stores sample pairs in a ring, and turns a stored pair and a component size
 * into dot positions and sizes.
 */
#include "ui/analysers/stereo/VectorscopePoints.h"

#include <algorithm>
#include <cmath>

void VectorscopePoints::push (float left, float right)
{
    if (! active || std::isnan (left) || std::isnan (right))
        return;

    // The first pair after a clear is skipped and the second kept: the counter goes from 0 to 1,
    // then to 2 and back to 0.
    if (decimationCounter++ <= 0)
        return;
    decimationCounter = 0;

    points[(size_t) writeIndex] = { std::clamp (left, -1.0f, 1.0f), std::clamp (right, -1.0f, 1.0f) };
    writeIndex = (writeIndex + 1) % capacity;
}

bool VectorscopePoints::setActive (bool shouldBeActive)
{
    if (shouldBeActive == active)
        return false;

    active = shouldBeActive;
    clear();
    return true;
}

void VectorscopePoints::clear()
{
    points.fill ({});
    writeIndex = 0;
    decimationCounter = 0;
}

std::pair<float, float> VectorscopePoints::dotCentre (Point p, float cx, float cy, float r)
{
    const auto u = p.x * rotationCos - p.y * rotationSin;
    const auto v = p.x * rotationSin + p.y * rotationCos;
    // Rotation takes the mono pair (1, 1) to v = 1.414; this factor scales it back to 1, the
    // bottom corner at cy + r.
    constexpr float diagonal = 0.7071f;
    return { cx + u * r * diagonal, cy + v * r * diagonal };
}

float VectorscopePoints::diamondRadius (float width, float height)
{
    return std::max (0.0f, std::min (width, height) / 2.0f - 1.0f);
}

float VectorscopePoints::dotDiameter (float width, float height)
{
    return std::clamp (std::min (width, height) / 145.0f, 1.15f, 1.85f);
}
