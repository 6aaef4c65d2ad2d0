#pragma once

// Kaiser window of the FIR correction design (beta = 6) and the Bessel function behind it.

/** Modified Bessel function of the first kind, order 0, to double precision for 0 <= x <= 6
    (the window never asks for more); exactly 1 at 0. */
double genfirpv1_besselI0 (double x);

/** Symmetric Kaiser window with beta = 6 over n points, centred at (n - 1)/2 and divided by
    I0(6), so its ends are exactly 1/I0(6); a single point is 1. */
void genfirpv1_kaiserWindow (double* window, int n);

/** The falling half of the same window stretched over n points, for a response that starts at
    index 0: I0(6 sqrt(1 - (i/n)^2)) / I0(6), exactly 1 at i = 0 and falling towards 1/I0(6). */
void genfirpv1_kaiserTailWindow (double* window, int n);
