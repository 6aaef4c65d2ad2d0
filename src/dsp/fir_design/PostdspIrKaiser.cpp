#include "dsp/fir_design/PostdspIrKaiser.h"

#include <algorithm>
#include <cmath>

namespace
{
// I0(6), the window's peak before normalisation.
constexpr double kaiserNormaliser = 67.23440697647798;
constexpr double kaiserBeta = 6.0;
} // namespace

double genfirpv1_besselI0 (double x)
{
    if (x == 0.0)
        return 1.0;

    // Power series sum (x^2/4)^k / (k!)^2: every term is positive, so on [0, 6] it converges to
    // full double precision without cancellation (about 30 terms at x = 6).
    const double quarterSquare = 0.25 * x * x;
    double term = 1.0;
    double sum = 1.0;

    for (int k = 1; k < 200; ++k)
    {
        term *= quarterSquare / ((double) k * (double) k);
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

    for (int i = 0; i < n; ++i)
    {
        const double t = ((double) i - centre) / centre;
        const double argument = kaiserBeta * std::sqrt (std::max (0.0, 1.0 - t * t));
        window[i] = genfirpv1_besselI0 (argument) / kaiserNormaliser;
    }
}
