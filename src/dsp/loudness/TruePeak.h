#pragma once

#include <vector>

namespace TruePeak
{
/** Oversampling factor for a rate: the power of two that brings it to at least 192 kHz
    (1 from 192 kHz upward and for NaN). */
int oversamplingFactor (double sampleRate);

/** Position of a factor's history in the meter (0 for 256 ... 7 for 2), -1 for factor 1. */
int historySlot (int factor);

/** Windowed-sinc interpolation kernel of 24 L taps: centre tap 12 L is 1, every L-th tap away
    from it 0, Kaiser window of 24 L + 1 points with beta 7.856158. */
const std::vector<double>& kernel (int factor);

/** FIR filter of one column with a state of taps - 1 values (in and out). */
void filterColumn (const double* h, int taps, const double* x, int n, const double* zi, double* y, double* zf);
} // namespace TruePeak
