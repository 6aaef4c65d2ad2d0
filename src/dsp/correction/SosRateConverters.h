#pragma once

#include <array>

// Polyphase rate converters around the oversampled cascade: interpolators by 4 and 2 and the
// matching decimators. Each works on two channels (column-major blocks: column 0 left, column 1
// right) and keeps its history between blocks. One linear-phase Nyquist lowpass prototype per
// rate family serves both directions: gain L in the interpolator, gain 1 in the decimator.
// A pair delays by 140 high-rate samples at L = 4 (35 host samples) and 26 at L = 2 (13).

// Prototype lengths and polyphase row lengths.
constexpr int sosprocv2_x4TapCount = 141;
constexpr int sosprocv2_x4RowLength = 36;
constexpr int sosprocv2_x2TapCount = 27;
constexpr int sosprocv2_x2RowLength = 14;
constexpr int sosprocv2_maxTableLength = 144;

// Prototype lowpass taps (h[0 ... N - 1], centre tap 1.0):
// A: 141 taps for 4 x 44,100 Hz; B: 141 taps for 4 x 48,000 Hz;
// C: 27-tap half-band for 2 x 88,200 Hz; D: 27-tap half-band for 2 x 96,000 Hz.
extern const std::array<double, sosprocv2_x4TapCount> sosprocv2_prototypeA;
extern const std::array<double, sosprocv2_x4TapCount> sosprocv2_prototypeB;
extern const std::array<double, sosprocv2_x2TapCount> sosprocv2_prototypeC;
extern const std::array<double, sosprocv2_x2TapCount> sosprocv2_prototypeD;

// Interpolator by L (4 or 2). Output sample L*k + p is sum_t table[p][t] * x[k - t].
struct sosprocv2_Interpolator
{
    bool isInitialized = false;
    int factor = 0;
    int rowLength = 0;
    // L polyphase rows of rowLength taps, prototype x L, zero-padded at the end.
    std::array<double, sosprocv2_maxTableLength> table {};
    // Per channel the last rowLength - 1 input samples, newest last.
    std::array<std::array<double, sosprocv2_x4RowLength>, 2> history {};
};

// Decimator by L: filters with prototype / L and keeps every L-th sample, the first one after
// a set-up or clear; the phase carries over, so blocks need not be multiples of L.
struct sosprocv2_Decimator
{
    bool isInitialized = false;
    int factor = 0;
    int tapCount = 0;
    std::array<double, sosprocv2_maxTableLength> taps {}; // prototype / L
    // Per channel the last tapCount - 1 input samples, newest last, and the phase counter.
    std::array<std::array<double, sosprocv2_maxTableLength>, 2> history {};
    std::array<int, 2> phase {};
};

// Set-up on first use: loads the family's table and clears the history.
void sosprocv2_setupInterpolator (sosprocv2_Interpolator& converter,
                                  const double* prototype, int tapCount, int factor) noexcept;
void sosprocv2_setupDecimator (sosprocv2_Decimator& converter,
                               const double* prototype, int tapCount, int factor) noexcept;

// Clears history (and, for decimators, restarts at the first phase); tables stay.
void sosprocv2_clearInterpolator (sosprocv2_Interpolator& converter) noexcept;
void sosprocv2_clearDecimator (sosprocv2_Decimator& converter) noexcept;

// Interpolation by 4: in has n rows x 2 columns, out receives 4n rows x 2 columns.
void sosprocv2_SampleRateConverter_s (sosprocv2_Interpolator& converter,
                                      const double* in, int n, double* out) noexcept;
// Interpolation by 2: out receives 2n rows x 2 columns.
void sosprocv2_b_SampleRateConverter (sosprocv2_Interpolator& converter,
                                      const double* in, int n, double* out) noexcept;
// Decimation by 4: in has n rows x 2 columns; returns the rows written to out (column stride
// outStride). With blocks that are multiples of 4 that is n / 4.
int sosprocv2_c_SampleRateConverter (sosprocv2_Decimator& converter,
                                     const double* in, int n, double* out, int outStride) noexcept;
// Decimation by 2.
int sosprocv2_d_SampleRateConverter (sosprocv2_Decimator& converter,
                                     const double* in, int n, double* out, int outStride) noexcept;
