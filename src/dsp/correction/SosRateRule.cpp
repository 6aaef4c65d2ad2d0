/*
 * Maps a host rate and an oversampling mode to a conversion plan; the two shorthands read single
 * fields of that same plan, so rate and latency cannot disagree.
 */
#include "dsp/correction/SosRateRule.h"

#include <cmath>

namespace ZARO_PostDSPEQ
{
SosRatePlan sosRatePlan (double hostSampleRate, double oversampleMode) noexcept
{
    SosRatePlan plan;
    plan.runRate = hostSampleRate;

    // std::round rounds halves away from zero; NaN stays NaN and matches nothing below.
    const auto mode = std::round (oversampleMode);
    // Written as a negated comparison so that a NaN mode also ends here, with the plan still at
    // factor 1 and no latency.
    if (! (mode >= 1.0) || ! std::isfinite (hostSampleRate))
        return plan;

    const auto rate = std::round (hostSampleRate);
    if (rate == 44100.0)
        plan.family = SosConverterFamily::up4From441;
    else if (rate == 48000.0)
        plan.family = SosConverterFamily::up4From48;
    else if (rate == 88200.0)
        plan.family = SosConverterFamily::up2From882;
    else if (rate == 96000.0)
        plan.family = SosConverterFamily::up2From96;
    else
        return plan;

    const bool byFour = plan.family == SosConverterFamily::up4From441
                     || plan.family == SosConverterFamily::up4From48;
    plan.factor = byFour ? 4 : 2;
    plan.latencySamples = byFour ? 35 : 13;
    // Uses the host rate as given, not the rounded one: 44,100.4 Hz runs at 176,401.6 Hz.
    plan.runRate = hostSampleRate * plan.factor;
    return plan;
}

double sosRunSampleRate (double hostSampleRate, double oversampleMode) noexcept
{
    return sosRatePlan (hostSampleRate, oversampleMode).runRate;
}

int sosConverterLatencySamples (double hostSampleRate, double oversampleMode) noexcept
{
    return sosRatePlan (hostSampleRate, oversampleMode).latencySamples;
}
} // namespace ZARO_PostDSPEQ
