#pragma once

/** Samples a design-grid curve (dB) at binCount bins evenly spaced from 0 Hz to sampleRate/2:
    linear interpolation in dB, the first grid value below the grid's start and the last
    (20 kHz) value held up to Nyquist; each value then becomes a magnitude
    10^(max(dB, -100)/20), so the -100 dB floor applies after the interpolation. */
void genfirpv1_sampleCurve (const double* gridDb, int binCount, double sampleRate, double* magnitude);
