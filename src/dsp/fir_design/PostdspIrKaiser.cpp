#include "dsp/fir_design/PostdspIrKaiser.h"

#include <algorithm>
#include <cmath>

namespace
{
// I0(6), the window's peak before normalisation.
constexpr double kaiserNormaliser = 67.23440697647798;
constexpr double kaiserBeta = 6.0;

// 1/k^2 for the series terms: a multiplication per term instead of a division keeps the
// window (N evaluations per design) cheap.
constexpr int seriesTerms = 64;

struct ReciprocalSquares
{
    double values[seriesTerms + 1] {};

    constexpr ReciprocalSquares()
    {
        for (int k = 1; k <= seriesTerms; ++k)
            values[k] = 1.0 / ((double) k * (double) k);
    }
};

constexpr ReciprocalSquares reciprocalSquares;
} // namespace

double genfirpv1_besselI0 (double x)
{
    if (x == 0.0)
        return 1.0;

    // Power series sum (x^2/4)^k / (k!)^2: every term is positive, so on [0, 6] it converges to
    // full double precision without cancellation (about 30 terms at x = 6, well inside the table).
    const double quarterSquare = 0.25 * x * x;
    double term = 1.0;
    double sum = 1.0;

    for (int k = 1; k <= seriesTerms; ++k)
    {
        term *= quarterSquare * reciprocalSquares.values[k];
        sum += term;

        if (term < sum * 1.0e-17)
            break;
    }

    return sum;
}

void genfirpv1_kaiserWindow (double* window, int n)
{
    if (n <= 0)
        return;

    if (n == 1)
    {
        window[0] = 1.0;
        return;
    }

    const double centre = ((double) n - 1.0) / 2.0;

    // Point n - 1 - i has t = -t(i) exactly (2 * centre is an integer), so the second half
    // is the mirror of the first and costs no Bessel evaluations.
    for (int i = 0; i < (n + 1) / 2; ++i)
    {
        const double t = ((double) i - centre) / centre;
        const double argument = kaiserBeta * std::sqrt (std::max (0.0, 1.0 - t * t));
        window[i] = genfirpv1_besselI0 (argument) / kaiserNormaliser;
        window[n - 1 - i] = window[i];
    }
}

void genfirpv1_kaiserTailWindow (double* window, int n)
{
    if (n <= 0)
        return;

    window[0] = 1.0;

    for (int i = 1; i < n; ++i)
    {
        const double t = (double) i / (double) n;
        const double argument = kaiserBeta * std::sqrt (std::max (0.0, 1.0 - t * t));
        window[i] = genfirpv1_besselI0 (argument) / kaiserNormaliser;
    }
}
