#pragma once

#include <cstddef>
#include <vector>

#include "dsp/correction/SosTypes.h"

// Design of the left and right 31-section peaking cascades from two dB curves on the curve
// grid, and the cascade's display response. Plain functions over double arrays: nothing is
// kept between calls, scratch memory comes from the caller.

// Doubles of scratch memory the design needs for every accepted transform length
// (even, 2 ... 65,536). The caller zero-fills it; its layout is the routine's own.
std::size_t gensosmagv2_scratchDoubles() noexcept;

// Arguments: scratch area; left and right curves (8,193 dB values each); N (transform length
// of the level normalisation), host sample rate, band layout (0 standard, other alternate) and
// oversampling mode, all as doubles; written: left numerator, left denominator, right
// numerator, right denominator (93 doubles each) and the design sample rate (the rate the
// sections will run at, see SosRateRule.h). Arguments are not checked here: the wrapper
// ZARO_PostDSPEQ::SosMagResponse::design does that.
void generate_sos_from_mag_response_v2 (double* scratch,
                                        const double* leftResponseDb,
                                        const double* rightResponseDb,
                                        double fftLength,
                                        double sampleRate,
                                        double freqSpacingType,
                                        double oversample,
                                        double* leftNumerator,
                                        double* leftDenominator,
                                        double* rightNumerator,
                                        double* rightDenominator,
                                        double* designSampleRate);

// Level normalisation gain in dB common to both curves: minus their mean power level as a
// Kaiser-windowed zero-phase FIR of length N at host rate fs renders them.
double gensosmagv2_normalisation_gain (double* scratch,
                                       const double* leftResponseDb,
                                       const double* rightResponseDb,
                                       int fftLength,
                                       double sampleRate);

// Samples one curve at the 31 band centres (log-frequency interpolation on the grid,
// extrapolation above 20 kHz) and adds gainDb.
void gensosmagv2_sample_target_at_ba (const double* responseDb,
                                      const double* centreFrequencies,
                                      double gainDb,
                                      double* bandTargets);

// Exact N-point inverse DFT (1/N scaling) of the complex vector re/im in place, for any N >= 1:
// radix 2 for powers of two, Bluestein's chirp-z otherwise. work must hold
// gensosmagv2_ifftWorkDoubles(N) doubles.
std::size_t gensosmagv2_ifftWorkDoubles (int n) noexcept;
void gensosmagv2_ifft (double* re, double* im, int n, double* work);

// Modified Bessel function of the first kind, order 0.
double gensosmagv2_besselI0 (double x) noexcept;

// Magnitude of one cascade in dB at 2,048 log-spaced frequencies from 20 Hz to 20 kHz;
// sampleRate is the rate the cascade was designed for.
void computeSosFrequencyResponse (const ZARO_PostDSPEQ::SosCoefficients& numerator,
                                  const ZARO_PostDSPEQ::SosCoefficients& denominator,
                                  double sampleRate,
                                  std::vector<float>& frequenciesHz,
                                  std::vector<float>& magnitudesDb);

// True when every coefficient is finite and every section's poles lie strictly inside the
// unit circle.
bool gensosmagv2_isStableAndFinite (const double* numerator, const double* denominator) noexcept;

namespace ZARO_PostDSPEQ::SosMagResponse
{
// The design needs no one-time set-up; the once flag stays so that a later one can be added
// without touching the callers.
void ensureInitialized();
} // namespace ZARO_PostDSPEQ::SosMagResponse
