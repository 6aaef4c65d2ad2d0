#pragma once

#include <cmath>

/** A value that moves to a new target in a fixed number of equal steps, landing on the target
    exactly. A target within float tolerance of the present one does not restart the ramp, so
    a reading that holds still costs nothing. */
struct LinearRampSmoother
{
    explicit LinearRampSmoother (int stepCount = 6) noexcept : steps (stepCount) {}

    /** Within the smallest normal float, or 2^-23 of the larger magnitude. */
    static bool nearlyEqual (float a, float b) noexcept
    {
        const float difference = std::abs (a - b);
        return difference <= 1.1754944e-38f || difference <= 1.1920929e-7f * std::fmax (std::abs (a), std::abs (b));
    }

    void setTarget (float newTarget) noexcept
    {
        if (nearlyEqual (newTarget, target))
            return;

        target = newTarget;
        remaining = steps;
        stepSize = (target - current) / (float) steps;
    }

    /** One step; the value after it. */
    float next() noexcept
    {
        if (remaining > 0)
        {
            --remaining;
            current = remaining == 0 ? target : current + stepSize;
        }
        return current;
    }

    /** Current value and target, with no ramp in progress. */
    void setCurrentAndTarget (float value) noexcept
    {
        current = target = value;
        remaining = 0;
        stepSize = 0.0f;
    }

    float current = 0.0f;
    float target = 0.0f;
    int remaining = 0;
    float stepSize = 0.0f;
    int steps;
};
