/*
 * Pure arithmetic for the two axes of the grid: spacing and listing level lines, placing a
 * frequency across the plot, and panning or zooming a level range. It keeps no state, so the same
 * arguments give the same result. GridComponent draws from these values and sends its drags and
 * wheel turns through the range functions, while frequencyToX() gets its bend at 1 kHz from
 * smoothLogWarp().
 */
#include "ui/correction/GridAxisMath.h"

#include <algorithm>
#include <cmath>

namespace GridAxisMath
{
float chooseDbGridStep (float span, bool fine, float plotHeight)
{
    float base;

    if (fine && span <= 20.0f)
        base = span <= 5.0f ? 0.5f : (span <= 10.0f ? 1.0f : 2.0f);
    else
        base = span <= 40.0f ? 2.0f : (span <= 80.0f ? 5.0f : 10.0f);

    // The negated comparisons also catch NaN; the base step is then returned without a density
    // limit.
    if (! (span > 0.0f) || ! (plotHeight > 0.0f))
        return base;

    const auto maxLines = std::max (2.0f, std::floor (plotHeight / 16.0f));

    // Picks the finest step not below the base that fits: 30 dB over 160 px allows 10 lines, so 2
    // (15 lines) is passed over and 5 (6 lines) is returned.
    for (auto candidate : { 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f })
        if (candidate >= base && span / candidate <= maxLines)
            return candidate;

    return std::max (base, 50.0f);
}

std::vector<float> levelGridValues (float min, float max, float step, int maxLines)
{
    std::vector<float> values;

    if (! std::isfinite (min) || ! std::isfinite (max) || ! std::isfinite (step) || ! (step > 0.0f) || ! (max > min))
        return values;

    const auto lines = std::floor (((double) max - (double) min) / (double) step) + 1.0;
    // Capped while still a double, since a huge count would not fit an int.
    const auto count = (int) std::min (lines, (double) std::max (0, maxLines));

    for (int i = 0; i < count; ++i)
        values.push_back ((float) ((double) min + i * (double) step));

    return values;
}

float smoothLogWarp (float t, float k, float c)
{
    if (k <= 0.0f || k >= 1.0f)
        return t;

    const float sL = c / k;
    const float sR = (1.0f - c) / (1.0f - k);
    // The harmonic mean of the two chord slopes is the shared slope at k: k = 0.5 and c = 0.35
    // give 0.7, 1.3 and so 0.91. It stays below twice the flatter slope, which keeps the curve
    // rising.
    const float m = (sL > 0.0f && sR > 0.0f) ? 2.0f * sL * sR / (sL + sR) : 1.0f;

    auto h00 = [] (float u) { return 2.0f * u * u * u - 3.0f * u * u + 1.0f; };
    auto h10 = [] (float u) { return u * u * u - 2.0f * u * u + u; };
    auto h01 = [] (float u) { return 3.0f * u * u - 2.0f * u * u * u; };
    auto h11 = [] (float u) { return u * u * u - u * u; };

    if (t <= k)
    {
        const float u = t / k;
        return h10 (u) * k * sL + h01 (u) * c + h11 (u) * k * m;
    }

    const float u = (t - k) / (1.0f - k);
    return h00 (u) * c + h10 (u) * (1.0f - k) * m + h01 (u) + h11 (u) * (1.0f - k) * sR;
}

float frequencyToX (float hz, float minHz, float maxHz, float warp, float plotLeft, float plotWidth)
{
    if (! (hz > 0.0f) || ! std::isfinite (hz) || ! (plotWidth > 0.0f))
        return plotLeft;

    const float lo = std::max (minHz, 20.0f);
    const float hi = std::max (maxHz, lo + 0.1f);
    const float f = std::clamp (hz, lo, hi);

    const float L0 = std::log10 (lo), L1 = std::log10 (hi), Lf = std::log10 (f);
    // Outside the range, 1 kHz is clamped to an end, the test below fails and the scale stays
    // plainly logarithmic.
    const float Lk = std::log10 (std::clamp (1000.0f, lo, hi));

    float t = 0.0f;

    if (L0 < Lk && Lk < L1)
    {
        const float tl = (Lf - L0) / (L1 - L0);
        const float k = (Lk - L0) / (L1 - L0);
        // Warp 0 puts 1 kHz at 0.35 of the width and -1 at 0.69; 1 would give 0.01 and is held at
        // 0.05.
        const float c = std::clamp (0.35f - 0.34f * warp, 0.05f, 0.95f);
        t = smoothLogWarp (tl, k, c);
    }
    else if (L1 > L0)
    {
        t = (Lf - L0) / (L1 - L0);
    }

    if (! std::isfinite (t))
        t = 0.0f;

    return plotLeft + plotWidth * std::clamp (t, 0.0f, 1.0f);
}

LevelRange panRange (float startMin, float startMax, float pointerTravel, float plotHeight)
{
    const float span = startMax - startMin;
    if (! (plotHeight > 0.0f) || ! (span > 0.0f))
        return { startMin, startMax };

    // Screen y grows downwards, so pulling down raises the range: 50 px on a 300 px plot with a 24
    // dB span adds 4 dB.
    const float delta = span * pointerTravel / plotHeight;
    return { startMin + delta, startMax + delta };
}

LevelRange zoomRange (float min, float max, float wheelDeltaY)
{
    const float centre = 0.5f * (min + max);
    const float span = std::clamp ((max - min) * std::exp (-0.1f * wheelDeltaY), 4.0f, 200.0f);
    return { centre - 0.5f * span, centre + 0.5f * span };
}
} // namespace GridAxisMath
