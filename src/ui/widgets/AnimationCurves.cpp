#include "ui/widgets/AnimationCurves.h"

#include <algorithm>
#include <cmath>

namespace AnimationCurves
{
float cubicBezier (float t, float x1, float y1, float x2, float y2)
{
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;

    auto curve = [] (float s, float p1, float p2)
    {
        const float u = 1.0f - s;
        return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
    };
    auto slope = [x1, x2] (float s)
    {
        const float u = 1.0f - s;
        return 3.0f * u * u * x1 + 6.0f * u * s * (x2 - x1) + 3.0f * s * s * (1.0f - x2);
    };

    // A fixed number of Newton steps: the timing curves in use are steep enough everywhere
    // that five steps land well inside a pixel of a 300 ms slide.
    float s = t;
    for (int step = 0; step < 5; ++step)
    {
        const float d = slope (s);
        if (std::abs (d) < 1.0e-8f)
            break;
        s = std::clamp (s - (curve (s, x1, x2) - t) / d, 0.0f, 1.0f);
    }

    return curve (s, y1, y2);
}
} // namespace AnimationCurves
