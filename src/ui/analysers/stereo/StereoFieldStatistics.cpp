/*
 * Turns windowed sums of products and squares into meter targets within -1..1, and moves a shown
 * value towards such a target by exponential smoothing.
 */
#include "ui/analysers/stereo/StereoFieldStatistics.h"

#include <algorithm>
#include <cmath>

namespace SharedMetering
{
namespace
{
float finiteOrZero (float v)
{
    // A single NaN would otherwise turn the running sum into NaN, and it would stay so until a
    // re-summing after the value had left the ring.
    return std::isfinite (v) ? v : 0.0f;
}
} // namespace

void CorrelationStatistics::add (float left, float right)
{
    const auto l = finiteOrZero (left), r = finiteOrZero (right);
    window.add ({ l * r, l * l, r * r });
}

float CorrelationStatistics::target() const
{
    // Rounding can leave a running sum slightly below zero, which would make the root NaN.
    const auto d = std::sqrt (std::max (window.sum (1), 0.0) * std::max (window.sum (2), 0.0));
    const auto t = d > 1e-9 ? window.sum (0) / d : 0.0;
    return (float) std::clamp (t, -1.0, 1.0);
}

void BalanceStatistics::add (float left, float right)
{
    const auto l = finiteOrZero (left), r = finiteOrZero (right);
    window.add ({ l * l, r * r });
}

float BalanceStatistics::target() const
{
    const auto nL = std::sqrt (std::max (window.sum (0), 0.0));
    const auto nR = std::sqrt (std::max (window.sum (1), 0.0));
    // Sums of 4 left and 1 right give roots 2 and 1, so the target is -1/3.
    const auto t = nL + nR > 1e-6 ? (nR - nL) / (nL + nR) : 0.0;
    return (float) std::clamp (t, -1.0, 1.0);
}

float SmoothedMeterValue::timeConstantMs (Kind meterKind, float jump)
{
    const auto size = std::abs (jump);
    // Falls from 260 ms for tiny jumps to 28 ms from a jump of 0.5.
    if (meterKind == Kind::correlation)
        return 260.0f - 232.0f * std::min (1.0f, 2.0f * size);
    return 210.0f - 192.0f * std::min (1.0f, size / 0.35f);
}

void SmoothedMeterValue::update (float target, double nowMs)
{
    if (! hasNewSamples)
        return;

    const auto previous = lastUpdateMs;
    lastUpdateMs = nowMs;
    hasNewSamples = false;

    const auto diff = target - value;
    if (std::abs (diff) < 1e-4f)
    {
        value = target;
        return;
    }

    // A previous time of 0 means no update yet. A first correlation jump from 0 to 1 uses 16 ms
    // against 28 ms and covers about 44 % of the way.
    const auto dt = (float) std::clamp (previous == 0.0 ? 16.0 : nowMs - previous, 1.0, 100.0);
    value += diff * (1.0f - std::exp (-dt / timeConstantMs (kind, diff)));
}
} // namespace SharedMetering
