#pragma once

#include <array>
#include <utility>

/*  Directions on the 3-D polar view's dome whose projections decide the scale and centre at
    which the dome fits the view: elevations 0..90 degrees and azimuths 0..180 degrees in steps
    of 11.25 degrees, each as (cosine, sine) in single precision. */

namespace PolarFit
{
using Direction = std::pair<float, float>; // cosine, sine

extern const std::array<Direction, 9> kElevationFitDirections;
extern const std::array<Direction, 17> kAzimuthFitDirections;

/** Where and how large the view draws the dome. */
struct ProjectionContext
{
    float offsetX = 0, offsetY = 0;
    float scale = 1;
    float cameraDistance = 6.5f;
    float cosYaw = 1, sinYaw = 0;
    float cosPitch = 1, sinPitch = 0;
    float cosRoll = 1, sinRoll = 0;

    /** The perspective projection (px, py) of a point, before the flip to screen y. */
    std::pair<float, float> project (float x, float y, float z) const;

    /** The point's place on screen: offset + scale * (px, -py). */
    std::pair<float, float> toScreen (float x, float y, float z) const;

    /** toScreen with the point's perspective factor, which sizes what is drawn there. */
    struct ScreenPoint
    {
        float x, y;
        float perspective;
    };
    ScreenPoint toScreenWithPerspective (float x, float y, float z) const;
};

/** Fits the dome into a width x height view for the given angles (degrees), perspective
    amount and size factor (clamped to 0.01..1). */
ProjectionContext makeProjectionContext (int width, int height, float sizeFactor,
                                         float yawDegrees, float pitchDegrees, float rollDegrees,
                                         float perspectiveAmount);
} // namespace PolarFit
