#pragma once

namespace AnimationCurves
{
/** Eased value for linear progress t on a cubic Bezier timing curve from (0, 0) to (1, 1)
    with control points (x1, y1) and (x2, y2). The slides call it with (0.4, 0.0, 0.2, 1.0). */
float cubicBezier (float t, float x1, float y1, float x2, float y2);
} // namespace AnimationCurves
