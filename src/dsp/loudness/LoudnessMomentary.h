#pragma once

#include <cstdint>

/** One K-weighting filter of the momentary routine, for one fixed device rate. */
struct MomentaryRateFilter
{
    bool released = false;
    int32_t state = 0;            // 0 new, 1 set up, 2 released
    bool setupDone = false;
    double sampleRate = 0.0;
    int32_t sectionsState = 0;
    double sectionStates[8] {};
    double initialCondition = 0.0;
    double coefficients[12] {};
    double scaleValues[3] {};
};

/** The whole state of loudness_momentary: plain data, zero-filled before first use. */
struct MomentaryLoudnessState
{
    static constexpr int numRates = 8;

    double lastRate = 0.0;
    MomentaryRateFilter rateFilters[numRates] {}; // 44.1, 48, 88.2, 96, 176.4, 192, 352.8, 384 kHz
    bool constructed = false;
    double hop = 0.0;             // H, samples per hop
    double window = 0.0;          // W, divisor of a four-hop sum of squares
    double pending = 0.0;
    double slot = 0.0;            // 1-based, 1 ... 4
    double hopCount = 0.0;
    double hopSums[2] {};
    double slotSums[8] {};        // channel 1's four slots, then channel 2's
    double momentary = 0.0;
    bool hopReady = false;
};

/** Measures one block of size[0] x 2 samples (1 ... 512 frames, column after column) at rate fs
    and returns the momentary loudness after it (LUFS, -100 while no 400 ms window is full). */
double loudness_momentary (MomentaryLoudnessState** handle, const double* x, const int32_t size[2], double fs);

/** Releases the rate records; each is set up again before its next use. */
void loudness_momentary_terminate (MomentaryLoudnessState* state);

/** Puts the state into its initial condition: the next call starts from nothing. */
void loudness_momentary_initialise (MomentaryLoudnessState& state);
