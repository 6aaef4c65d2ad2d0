/*
 * Turns one target gain in dB per band into a cascade of second-order peaking sections whose
 * summed dB response fits those targets by least squares. Neighbouring sections overlap, so a
 * matrix of each section's effect at the band centres and the points between them is built and
 * solved for the section gains. That effect changes with the gain itself, so the solve runs twice:
 * first from a common prototype gain, then from the gains the first solve found. Matrices are
 * stored column by column, one column per band.
 */
#include "dsp/correction/BandGainSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

#include "dsp/correction/SosBandLayout.h"

namespace
{
constexpr int bands = gensosmagv2_bandCount;
constexpr int points = gensosmagv2_designPointCount;
constexpr double twoPi = 6.283185307179586;

constexpr double prototypeGain = 7.079457843841379; // 17 dB
// The band edge gets this share of the peak's dB gain: a 10 dB peak has 4 dB at its edges.
constexpr double bandEdgeExponent = 0.4;
constexpr double identityThresholdDb = 1.0e-9;
constexpr double refinementFloorDb = 1.0e-6;
constexpr double unityThreshold = 1.0e-12;
constexpr double divisorFloorDb = 1.0e-12;
constexpr double rankTolerance = 1.354472090042691e-13;

// Evaluates the section on the unit circle, with z1 as one sample of delay at omega radians per
// sample. The leading denominator coefficient is taken as 1.
std::complex<double> sectionResponse (const gensosmagv2_Section& s, double omega)
{
    const std::complex<double> z1 (std::cos (omega), -std::sin (omega));
    const auto z2 = z1 * z1;
    const auto num = s.b0 + s.b1 * z1 + s.b2 * z2;
    const auto den = 1.0 + s.a1 * z1 + s.a2 * z2;
    return num / den;
}
} // namespace

gensosmagv2_Section gensosmagv2_peakingSection (double linearGain, double omegaC, double bandwidth) noexcept
{
    const double g = linearGain;
    double beta = std::tan (bandwidth / 2.0);

    // At unity gain the edge formula becomes 0/0, so beta keeps its plain tangent; numerator and
    // denominator then match and the section is flat.
    if (! (std::abs (g - 1.0) < unityThreshold))
    {
        const double gainDb = 20.0 * std::log10 (std::abs (g));
        const double edgeGain = std::pow (10.0, bandEdgeExponent * gainDb / 20.0);
        // Sets beta so that the response passes through edgeGain at the band edges. A linear gain
        // of 10 (20 dB) has an 8 dB edge, about 2.512, which scales beta by about 0.238.
        beta *= std::sqrt (std::abs ((edgeGain * edgeGain - 1.0) / (g * g - edgeGain * edgeGain)));
    }

    gensosmagv2_Section s;
    const double norm = 1.0 + beta;
    s.b0 = (1.0 + g * beta) / norm;
    s.b1 = -2.0 * std::cos (omegaC) / norm;
    s.b2 = (1.0 - g * beta) / norm;
    s.a1 = s.b1;
    s.a2 = (1.0 - beta) / norm;
    return s;
}

void gensosmagv2_interactionMatrix (const double* linearGains,
                                    const double* omegaC,
                                    const double* omegaDesign,
                                    const double* bandwidth,
                                    double* matrix)
{
    for (int j = 0; j < bands; ++j)
    {
        double gainDb = 20.0 * std::log10 (std::abs (linearGains[j]));
        // A unity gain is 0 dB and would divide by zero below.
        if (std::abs (gainDb) < divisorFloorDb)
            gainDb = divisorFloorDb;

        const auto section = gensosmagv2_peakingSection (linearGains[j], omegaC[j], bandwidth[j]);

        for (int k = 0; k < points; ++k)
        {
            const auto h = sectionResponse (section, omegaDesign[k]);
            // Response at point k per dB of the band's own gain, so the entry at the band's centre
            // is 1. The absolute value makes boosts and cuts give positive entries alike.
            matrix[k + points * j] = std::abs (20.0 * std::log10 (std::abs (h)) / gainDb);
        }
    }
}

// Least squares by Householder QR with column pivoting. It works on copies, so the inputs stay
// unchanged, and x receives one value per band in the original band order.
void gensosmagv2_mldivide (const double* matrix, const double* targets, double* x)
{
    std::array<double, points * bands> a;
    std::array<double, points> b;
    std::array<int, bands> pivot;
    std::copy (matrix, matrix + points * bands, a.begin());
    std::copy (targets, targets + points, b.begin());
    for (int j = 0; j < bands; ++j)
        pivot[(size_t) j] = j;

    const auto column = [&a] (int j) { return a.data() + points * j; };

    for (int k = 0; k < bands; ++k)
    {
        // Pivot: the remaining column of largest norm below row k (first one on ties).
        int best = k;
        double bestNorm = -1.0;
        for (int j = k; j < bands; ++j)
        {
            double sum = 0.0;
            for (int i = k; i < points; ++i)
                sum += column (j)[i] * column (j)[i];
            if (sum > bestNorm)
            {
                bestNorm = sum;
                best = j;
            }
        }
        if (best != k)
        {
            // Whole columns are swapped, since the rows above k already hold finished triangular
            // entries that belong to them. pivot remembers which band each column came from.
            std::swap_ranges (column (k), column (k) + points, column (best));
            std::swap (pivot[(size_t) k], pivot[(size_t) best]);
        }

        // Householder reflector zeroing column k below the diagonal.
        double* v = column (k);
        const double alpha = v[k];
        double tailSquares = 0.0;
        for (int i = k + 1; i < points; ++i)
            tailSquares += v[i] * v[i];
        // Nothing to eliminate; this also avoids 0/0 in tau for an all-zero column.
        if (tailSquares == 0.0)
            continue;

        // Taking the sign opposite to alpha keeps alpha - beta from cancelling. For a column (3,
        // 4), beta is -5, tau 1.6 and scale 1/8, and the reflection gives (-5, 0).
        const double beta = -std::copysign (std::sqrt (alpha * alpha + tailSquares), alpha);
        const double tau = (beta - alpha) / beta;
        const double scale = 1.0 / (alpha - beta);
        for (int i = k + 1; i < points; ++i)
            v[i] *= scale;
        // The diagonal slot now holds the triangular factor; the reflector's own first element is
        // an implied 1, which is why reflect starts from target[k] unscaled.
        v[k] = beta;

        const auto reflect = [&] (double* target)
        {
            double dot = target[k];
            for (int i = k + 1; i < points; ++i)
                dot += v[i] * target[i];
            dot *= tau;
            target[k] -= dot;
            for (int i = k + 1; i < points; ++i)
                target[i] -= dot * v[i];
        };
        for (int j = k + 1; j < bands; ++j)
            reflect (column (j));
        reflect (b.data());
    }

    // Rank: leading diagonal elements above the tolerance relative to the first.
    int rank = 0;
    // Pivoting puts the largest diagonal first, so the limit is relative to it. An all-zero matrix
    // gives rank 0 and a zero solution.
    const double limit = rankTolerance * std::abs (a[0]);
    while (rank < bands && std::abs (column (rank)[rank]) > limit)
        ++rank;

    std::array<double, bands> z {};
    for (int i = rank - 1; i >= 0; --i)
    {
        double sum = b[(size_t) i];
        for (int j = i + 1; j < rank; ++j)
            sum -= column (j)[i] * z[(size_t) j];
        z[(size_t) i] = sum / column (i)[i];
    }

    for (int j = 0; j < bands; ++j)
        x[j] = 0.0;
    // Undoes the column swaps; bands beyond the rank keep the zero set above.
    for (int i = 0; i < rank; ++i)
        x[pivot[(size_t) i]] = z[(size_t) i];
}

void gensosmagv2_acge3 (const double* targetsDb,
                        double* numerator,
                        double* denominator,
                        double sampleRate,
                        double freqSpacingType)
{
    double largest = 0.0;
    for (int k = 0; k < bands; ++k)
        largest = std::max (largest, std::abs (targetsDb[k]));

    // NaN targets fall through to the fit, as they compare false here.
    if (largest < identityThresholdDb)
    {
        // Writes pass-through sections. Coefficients are grouped by kind, not by band: all b0
        // first, then all b1, then all b2, and likewise for the denominator.
        for (int i = 0; i < 3 * bands; ++i)
        {
            numerator[i] = i < bands ? 1.0 : 0.0;
            denominator[i] = i < bands ? 1.0 : 0.0;
        }
        return;
    }

    const double* centres = sosBandCentresHz (freqSpacingType);
    const double* widths = sosBandwidths (freqSpacingType);

    std::array<double, bands> omegaC, delta;
    for (int j = 0; j < bands; ++j)
    {
        omegaC[(size_t) j] = twoPi * centres[j] / sampleRate;
        delta[(size_t) j] = widths[j] / sampleRate;
    }

    std::array<double, points> omegaDesign, t;
    // Even points are band centres and odd ones the geometric means between neighbours, with the
    // average of their dB targets. Centres of 1000 and 4000 Hz with 6 and 2 dB add a point at 2000
    // Hz with 4 dB. The last band has no midpoint, so points must equal 2 * bands - 1.
    for (int k = 0; k < bands; ++k)
    {
        omegaDesign[(size_t) (2 * k)] = twoPi * centres[k] / sampleRate;
        t[(size_t) (2 * k)] = targetsDb[k];
        if (k + 1 < bands)
        {
            omegaDesign[(size_t) (2 * k + 1)] = twoPi * std::sqrt (centres[k] * centres[k + 1]) / sampleRate;
            t[(size_t) (2 * k + 1)] = (targetsDb[k] + targetsDb[k + 1]) / 2.0;
        }
    }

    std::array<double, bands> gains, firstFit, secondFit;
    std::array<double, points * bands> matrix;

    gains.fill (prototypeGain);
    gensosmagv2_interactionMatrix (gains.data(), omegaC.data(), omegaDesign.data(), delta.data(), matrix.data());
    gensosmagv2_mldivide (matrix.data(), t.data(), firstFit.data());

    for (int j = 0; j < bands; ++j)
    {
        auto g = firstFit[(size_t) j];
        // Keeps each gain off exact unity, where a flat section would leave its matrix column
        // without information for the second solve.
        if (std::abs (g) < refinementFloorDb)
            g = refinementFloorDb;
        gains[(size_t) j] = std::pow (10.0, g / 20.0);
    }
    gensosmagv2_interactionMatrix (gains.data(), omegaC.data(), omegaDesign.data(), delta.data(), matrix.data());
    // Solves for the full targets again, so secondFit replaces firstFit and is not added to it.
    gensosmagv2_mldivide (matrix.data(), t.data(), secondFit.data());

    for (int j = 0; j < bands; ++j)
    {
        const auto s = gensosmagv2_peakingSection (std::pow (10.0, secondFit[(size_t) j] / 20.0),
                                                   omegaC[(size_t) j], delta[(size_t) j]);
        numerator[j] = s.b0;
        numerator[j + bands] = s.b1;
        numerator[j + 2 * bands] = s.b2;
        denominator[j] = 1.0;
        denominator[j + bands] = s.a1;
        denominator[j + 2 * bands] = s.a2;
    }
}
