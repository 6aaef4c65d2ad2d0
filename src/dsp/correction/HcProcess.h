#pragma once

#include <array>

#include "dsp/correction/SosRateConverters.h"
#include "dsp/correction/SosTypes.h"

// The cascade run routine: two channels through their 31 peaking sections, optionally
// oversampled (see SosRateRule.h for which rates convert). Plain functions over an explicit
// run-state record; not reentrant for one record.

struct hc_process_v2State
{
    // Set by the first run after construction or a reset.
    bool initialised = false;
    // Rate and mode of the previous run; -1 after a reset so the next run starts from silence.
    double lastSampleRate = -1.0;
    double lastOversample = -1.0;

    // The eight converters, each set up on first use.
    sosprocv2_Interpolator up4From441, up4From48, up2From882, up2From96;
    sosprocv2_Decimator down4From441, down4From48, down2From882, down2From96;

    // Transposed direct form II states: section s uses elements 2s and 2s + 1.
    std::array<double, 2 * ZARO_PostDSPEQ::sosSectionCount> leftState {};
    std::array<double, 2 * ZARO_PostDSPEQ::sosSectionCount> rightState {};

    // Work area at the raised rate: up to 4 x 512 rows x 2 columns.
    std::array<double, 2 * 4 * ZARO_PostDSPEQ::sosMaxChunkFrames> raised {};
};

// Fresh record, valid but not yet set up (the first run sets it up).
void hc_process_v2_initialize (hc_process_v2State& state) noexcept;

// One chunk: x is n rows x 2 columns (column 0 left, column 1 right), 1 <= n <= 512; y receives
// n rows x 2 columns (y may equal x). The mode is rounded to the nearest integer, halves away
// from zero. A rate or mode different from the previous run clears all filter state first.
// Non-finite input or output zeroes the whole chunk and resets the record, so nothing
// non-finite stays in the state.
void hc_process_v2 (hc_process_v2State& state,
                    const double* x,
                    int n,
                    double sampleRate,
                    double oversample,
                    const double* leftNumerator,
                    const double* leftDenominator,
                    const double* rightNumerator,
                    const double* rightDenominator,
                    double* y) noexcept;

// Marks the record and all its converters released (used by the reset operation).
void hc_process_v2_terminate (hc_process_v2State& state) noexcept;

// One channel's cascade over n samples (transposed direct form II, sections 0 ... 30 in
// order; the z^0 denominator element is taken as 1). in and out may be the same.
void sosprocv2_b_SystemCore_step (double* sectionState,
                                  const double* in,
                                  int n,
                                  const double* numerator,
                                  const double* denominator,
                                  double* out) noexcept;
