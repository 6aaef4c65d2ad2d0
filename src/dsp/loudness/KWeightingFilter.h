#pragma once

#include <cstdint>

/** The BS.1770 K-weighting: a high shelf (section 1) and a high-pass (section 2), run on two
    channels with states of their own. The record is plain data; a zero-filled record is new. */
struct KWeightingFilter
{
    bool released = false;
    int32_t state = 0;            // 0 new, 1 set up, 2 released
    bool setupDone = false;
    bool propertiesChanged = false;
    double sampleRate = 0.0;      // rate the coefficients are designed for
    int32_t sectionsState = 0;    // 1 once the cascade's states are initialised
    double sectionStates[8] {};   // ch1: s1 z1, s1 z2, s2 z1, s2 z2; then ch2
    double initialCondition = 0.0;
    double coefficients[12] {};   // 2 x 6, column after column: b0 (s1, s2), b1, b2, a0, a1, a2
    double scaleValues[3] {};
};

namespace KWeighting
{
/** Designs the 2 x 6 coefficient matrix for a rate: the tabulated values at 48 kHz, the
    tangent-warped shelf and high-pass at every other rate. No rate is rejected. */
void designCoefficients (double sampleRate, double coefficients[12]);

/** First use: states zeroed, coefficients designed for the filter's own sampleRate. */
void setUp (KWeightingFilter& filter);

/** What happens before every run: set up when needed, redesign after a reset, initialise
    the cascade's states when they are not. */
void prepareRun (KWeightingFilter& filter);

/** Filters n samples of one channel (0 or 1) from x into y (x == y allowed). */
void runChannel (KWeightingFilter& filter, int channel, const double* x, double* y, int n);

/** Reset by the owner: states back to the initial condition, coefficients redesigned before
    the next run for the then current sampleRate. */
void reset (KWeightingFilter& filter);

/** Release by the owner: the next use sets the filter up again from nothing. */
void release (KWeightingFilter& filter);
} // namespace KWeighting
