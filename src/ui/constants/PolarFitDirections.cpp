/*
 * Turns points of a 3-D dome into view coordinates through yaw, pitch, perspective and roll, and
 * finds the scale and offsets that fit the dome in a view. makeProjectionContext fills in the
 * rotation and camera distance first, because it then calls project on sample directions to
 * measure the drawn box. Scale and offsets come last, from that box. The screen methods reuse the
 * same projection, so drawing agrees with the measured fit.
 */
#include "ui/constants/PolarFitDirections.h"

#include <algorithm>
#include <cmath>

namespace PolarFit
{
// Angle k is k * (pi/16) in single precision; the values are the correctly rounded
// single-precision cosine and sine of that angle.
const std::array<Direction, 17> kAzimuthFitDirections { {
    { 1.0f, 0.0f },
    { 0.98078525f, 0.19509032f },
    { 0.9238795f, 0.38268346f },
    { 0.8314696f, 0.55557024f },
    { 0.70710677f, 0.70710677f },
    { 0.5555702f, 0.83146966f },
    { 0.38268343f, 0.9238795f },
    { 0.19509023f, 0.9807853f },
    { -4.371139e-08f, 1.0f },
    { -0.19509032f, 0.98078525f },
    { -0.38268352f, 0.9238795f },
    { -0.55557036f, 0.83146954f },
    { -0.70710677f, 0.70710677f },
    { -0.83146966f, 0.5555702f },
    { -0.9238796f, 0.38268328f },
    { -0.9807853f, 0.19509031f },
    { -1.0f, -8.742278e-08f },
} };

// Same values as the first nine azimuth entries, ending at 90 degrees.
const std::array<Direction, 9> kElevationFitDirections { {
    { 1.0f, 0.0f },
    { 0.98078525f, 0.19509032f },
    { 0.9238795f, 0.38268346f },
    { 0.8314696f, 0.55557024f },
    { 0.70710677f, 0.70710677f },
    { 0.5555702f, 0.83146966f },
    { 0.38268343f, 0.9238795f },
    { 0.19509023f, 0.9807853f },
    { -4.371139e-08f, 1.0f },
} };

namespace
{
struct Projection
{
    float px, py, p;
};

// Yaw turns the point about z, pitch tilts it, perspective scales it by depth, and roll then turns
// the flat result.
Projection projectPoint (const ProjectionContext& c, float x, float y, float z)
{
    const auto X = x * c.cosYaw - y * c.sinYaw;
    const auto H = x * c.sinYaw + y * c.cosYaw;
    const auto Y = z * c.cosPitch + H * c.sinPitch;
    const auto Z = H * c.cosPitch - z * c.sinPitch;
    // The floor keeps the divisor positive and p at 5 or less: with distance 6.5, Z = 0 gives 1
    // and Z = -6 gives 6.5 / 1.3 = 5.
    const auto p = c.cameraDistance / std::max (Z + c.cameraDistance, 0.2f * c.cameraDistance);
    return { p * (X * c.cosRoll - Y * c.sinRoll), p * (X * c.sinRoll + Y * c.cosRoll), p };
}
} // namespace

std::pair<float, float> ProjectionContext::project (float x, float y, float z) const
{
    const auto projected = projectPoint (*this, x, y, z);
    return { projected.px, projected.py };
}

std::pair<float, float> ProjectionContext::toScreen (float x, float y, float z) const
{
    const auto [px, py] = project (x, y, z);
    return { offsetX + scale * px, offsetY + scale * -py };
}

ProjectionContext::ScreenPoint ProjectionContext::toScreenWithPerspective (float x, float y, float z) const
{
    const auto projected = projectPoint (*this, x, y, z);
    return { offsetX + scale * projected.px, offsetY + scale * -projected.py, projected.p };
}

ProjectionContext makeProjectionContext (int width, int height, float sizeFactor,
                                         float yawDegrees, float pitchDegrees, float rollDegrees,
                                         float perspectiveAmount)
{
    constexpr float degreesToRadians = 0.017453292f;

    ProjectionContext c;
    const auto yaw = yawDegrees * degreesToRadians;
    const auto pitch = pitchDegrees * degreesToRadians;
    const auto roll = rollDegrees * degreesToRadians;
    c.cosYaw = std::cos (yaw);
    c.sinYaw = std::sin (yaw);
    c.cosPitch = std::cos (pitch);
    c.sinPitch = std::sin (pitch);
    c.cosRoll = std::cos (roll);
    c.sinRoll = std::sin (roll);
    // The branches meet at 0.5, where 3.25 / 0.5 = 6.5; amounts from 2.5 up give 1.3.
    c.cameraDistance = perspectiveAmount < 0.5f ? 6.5f : 3.25f / std::min (2.5f, perspectiveAmount);

    bool haveBox = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto include = [&] (float x, float y, float z)
    {
        const auto [px, py] = c.project (x, y, z);
        const auto sx = px, sy = -py;
        // Skipped because one infinite or NaN point would spoil the box.
        if (! std::isfinite (sx) || ! std::isfinite (sy))
            return;
        if (! haveBox)
        {
            minX = maxX = sx;
            minY = maxY = sy;
            haveBox = true;
            return;
        }
        minX = std::min (minX, sx);
        maxX = std::max (maxX, sx);
        minY = std::min (minY, sy);
        maxY = std::max (maxY, sy);
    };

    // Keeps the dome's base centre inside the box.
    include (0.0f, 0.0f, 0.0f);
    for (const auto& [cosE, sinE] : kElevationFitDirections)
        for (const auto& [cosA, sinA] : kAzimuthFitDirections)
            include (cosE * cosA, cosE * sinA, sinE);

    // A size of 400 gives 22; 100 is raised to 10 and 600 lowered to 28.
    const auto margin = [] (int size) { return std::clamp (0.055f * (float) size, 10.0f, 28.0f); };
    const auto marginX = margin (width), marginY = margin (height);
    // The floors here and on the extents keep the scale finite and above zero for tiny views or an
    // empty box.
    const auto availableX = std::max (1.0f, (float) width - 2.0f * marginX);
    const auto availableY = std::max (1.0f, (float) height - 2.0f * marginY);
    const auto extentX = std::max (0.001f, maxX - minX);
    const auto extentY = std::max (0.001f, maxY - minY);

    // std::clamp would pass NaN through, so it is replaced first.
    const auto factor = std::isnan (sizeFactor) ? 1.0f : std::clamp (sizeFactor, 0.01f, 1.0f);
    // The smaller ratio fits both axes without distortion.
    c.scale = std::min (availableX / extentX, availableY / extentY) * 0.96f * factor;
    // Puts the box centre at the view centre: width 400, scale 100 and x from -1 to 1.2 give 200 -
    // 10 = 190.
    c.offsetX = marginX + availableX / 2.0f - c.scale * (minX + maxX) / 2.0f;
    c.offsetY = marginY + availableY / 2.0f - c.scale * (minY + maxY) / 2.0f;
    return c;
}
} // namespace PolarFit
