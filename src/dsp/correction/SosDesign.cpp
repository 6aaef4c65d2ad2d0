/*
 * Turns a left and a right dB curve into the coefficients of two second-order-section cascades.
 * generate_sos_from_mag_response_v2 drives the design: one gain shared by both channels is derived
 * from the windowed impulse-response energy of the curves, each curve is sampled at the band
 * centres with that gain added, and gensosmagv2_acge3 receives the targets along with the output
 * arrays. The gain step works entirely in the caller's scratch memory, which also feeds the
 * inverse transform. Two further functions examine finished coefficients, one by plotting their
 * magnitude response and one by testing them for finite values and stable poles.
 */
#include "dsp/correction/SosDesign.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>

#include "dsp/correction/BandGainSolver.h"
#include "dsp/correction/SosBandLayout.h"
#include "dsp/correction/SosRateRule.h"

namespace
{
constexpr double pi = 3.141592653589793;
constexpr int gridLast = ZARO_PostDSPEQ::sosCurveGridSize - 1; // 8,192
constexpr double gridStep = ZARO_PostDSPEQ::sosCurveGridStepHz;
constexpr int maxFftLength = 65536;
constexpr double floorDb = -100.0;
constexpr double windowBeta = 6.0;
constexpr int energyBlock = 1024;

bool isPowerOfTwo (int n) noexcept { return n > 0 && (n & (n - 1)) == 0; }

// Smallest power of two that holds a linear convolution of 2n - 1 points, so the circular one does
// not wrap onto wanted results: n = 6 needs 11 and gets 16.
int bluesteinLength (int n) noexcept
{
    int m = 1;
    while (m < 2 * n - 1)
        m <<= 1;
    return m;
}

// In-place radix-2 transform of length n (a power of two); sign +1 gives the inverse kernel
// e^{+i 2 pi k n / N} (unscaled). twiddles holds n / 2 complex values (re, im interleaved).
void radix2 (double* re, double* im, int n, int sign, double* twiddles)
{
    if (n < 2)
        return;

    // Refilled on every call, since the table depends on both the length and the sign.
    for (int k = 0; k < n / 2; ++k)
    {
        const double angle = sign * 2.0 * pi * k / n;
        twiddles[2 * k] = std::cos (angle);
        twiddles[2 * k + 1] = std::sin (angle);
    }

    // Bit-reversal reordering, with j counting in mirrored binary. For n = 8, j runs 4, 2, 6, 1,
    // 5, 3, 7, and the test i < j swaps 1 with 4 and 3 with 6 just once instead of swapping them
    // back later.
    for (int i = 1, j = 0; i < n; ++i)
    {
        int bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
        {
            std::swap (re[i], re[j]);
            std::swap (im[i], im[j]);
        }
    }

    for (int len = 2; len <= n; len <<= 1)
    {
        const int half = len / 2;
        // Shorter passes step through the one table in larger strides: for n = 8, length 2 uses
        // entry 0, length 4 entries 0 and 2, and length 8 entries 0 to 3.
        const int stride = n / len;
        for (int start = 0; start < n; start += len)
        {
            for (int k = 0; k < half; ++k)
            {
                const double wr = twiddles[2 * k * stride];
                const double wi = twiddles[2 * k * stride + 1];
                const int a = start + k;
                const int b = a + half;
                const double tr = re[b] * wr - im[b] * wi;
                const double ti = re[b] * wi + im[b] * wr;
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
        }
    }
}
} // namespace

double gensosmagv2_besselI0 (double x) noexcept
{
    // Power series sum (x/2)^2k / (k!)^2; converges for every argument used here (|x| <= 6 in
    // the design, about 13 in the converters) to full double precision.
    const double q = x * x / 4.0;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 500; ++k)
    {
        // Each term follows from the previous one by the factor q / k^2, which avoids large powers
        // and factorials. For x = 2, q is 1 and the terms run 1, 1, 0.25, 0.0278, adding up to
        // about 2.28.
        term *= q / (static_cast<double> (k) * k);
        sum += term;
        if (term < sum * 1.0e-17)
            break;
    }
    return sum;
}

std::size_t gensosmagv2_ifftWorkDoubles (int n) noexcept
{
    if (n < 1)
        return 0;
    if (isPowerOfTwo (n))
        return static_cast<std::size_t> (n); // n / 2 complex twiddles
    // For n = 6, m is 16 and the result is 12 + 64 + 16 = 92 doubles. This sum has to match the
    // pointer layout in gensosmagv2_ifft.
    const auto m = static_cast<std::size_t> (bluesteinLength (n));
    // chirp (n complex), two convolution operands (m complex each), twiddles (m / 2 complex)
    return 2 * static_cast<std::size_t> (n) + 4 * m + m;
}

// Works in place and includes the 1/n scaling. work must hold at least gensosmagv2_ifftWorkDoubles
// (n) doubles; its contents are overwritten.
void gensosmagv2_ifft (double* re, double* im, int n, double* work)
{
    if (n < 1)
        return;

    if (isPowerOfTwo (n))
    {
        radix2 (re, im, n, +1, work);
    }
    else
    {
        // Bluestein: kn = (k^2 + n^2 - (n - k)^2) / 2 turns the transform into a convolution
        // with the chirp c[k] = e^{i pi k^2 / N}, done with power-of-two transforms.
        const int m = bluesteinLength (n);
        // The four convolution arrays lie back to back, which lets a single fill of 4 * m clear
        // them all, including the zero padding beyond n.
        double* chirp = work;
        double* aRe = chirp + 2 * n;
        double* aIm = aRe + m;
        double* bRe = aIm + m;
        double* bIm = bRe + m;
        double* twiddles = bIm + m;

        const long long period = 2LL * n;
        for (int k = 0; k < n; ++k)
        {
            // The chirp repeats when k^2 grows by 2n, so reducing first keeps the angle small and
            // exact: n = 6, k = 5 gives 25 mod 12 = 1, hence pi / 6. The product is formed in 64
            // bits because k^2 exceeds an int from k = 46,341.
            const long long k2 = (static_cast<long long> (k) * k) % period;
            const double angle = pi * static_cast<double> (k2) / n;
            chirp[2 * k] = std::cos (angle);
            chirp[2 * k + 1] = std::sin (angle);
        }

        std::fill (aRe, aRe + 4 * m, 0.0);
        for (int k = 0; k < n; ++k)
        {
            const double cr = chirp[2 * k], ci = chirp[2 * k + 1];
            aRe[k] = re[k] * cr - im[k] * ci;
            aIm[k] = re[k] * ci + im[k] * cr;
            // conj(c) at +k and -k (wrapped)
            bRe[k] = cr;
            bIm[k] = -ci;
            if (k > 0)
            {
                // Since m is at least 2n - 1, the lowest wrapped index m - (n - 1) is at least n
                // and never meets the entries at +k.
                bRe[m - k] = cr;
                bIm[m - k] = -ci;
            }
        }

        // Forward transforms, a pointwise product and an inverse one make up the circular
        // convolution. radix2 does not scale, so the factor 1 / m is applied afterwards.
        radix2 (aRe, aIm, m, -1, twiddles);
        radix2 (bRe, bIm, m, -1, twiddles);
        for (int k = 0; k < m; ++k)
        {
            const double r = aRe[k] * bRe[k] - aIm[k] * bIm[k];
            const double i = aRe[k] * bIm[k] + aIm[k] * bRe[k];
            aRe[k] = r;
            aIm[k] = i;
        }
        radix2 (aRe, aIm, m, +1, twiddles);

        const double invM = 1.0 / m;
        for (int k = 0; k < n; ++k)
        {
            const double cr = chirp[2 * k], ci = chirp[2 * k + 1];
            const double r = aRe[k] * invM, i = aIm[k] * invM;
            // The second multiplication by the chirp supplies the k^2 part of the exponent that
            // the convolution leaves out.
            re[k] = r * cr - i * ci;
            im[k] = r * ci + i * cr;
        }
    }

    const double scale = 1.0 / n;
    for (int k = 0; k < n; ++k)
    {
        re[k] *= scale;
        im[k] *= scale;
    }
}

std::size_t gensosmagv2_scratchDoubles() noexcept
{
    // Spectrum (re, im) and window of the longest transform, plus the transform's work area
    // for the worst accepted length (the longest even length that is not a power of two).
    const auto bins = 3 * static_cast<std::size_t> (maxFftLength);
    // A length that is not a power of two costs far more: 65,534 needs m = 131,072 and 786,428
    // work doubles, against 65,536 for the longest power of two.
    return bins + std::max (gensosmagv2_ifftWorkDoubles (maxFftLength),
                            gensosmagv2_ifftWorkDoubles (maxFftLength - 2));
}

// Returns the gain in dB that brings the mean energy of the two windowed impulse responses to 1.
// scratch is divided into real part, imaginary part and window, n doubles each, followed by the
// transform's work area. fftLength is expected to be even, so that bin n / 2 is the Nyquist bin.
double gensosmagv2_normalisation_gain (double* scratch,
                                       const double* leftResponseDb,
                                       const double* rightResponseDb,
                                       int fftLength,
                                       double sampleRate)
{
    const int n = fftLength;
    const int bins = n / 2 + 1;
    double* re = scratch;
    double* im = re + n;
    double* window = im + n;
    double* work = window + n;

    const double centre = (n - 1) / 2.0;
    const double i0Beta = gensosmagv2_besselI0 (windowBeta);
    for (int i = 0; i < n; ++i)
    {
        const double r = centre > 0.0 ? (i - centre) / centre : 0.0;
        // Kaiser window: r runs from -1 to 1, giving 1 / I0(beta) at the ends and the peak in the
        // middle. The max keeps a rounding error at the ends from putting a negative number under
        // the root.
        window[i] = gensosmagv2_besselI0 (windowBeta * std::sqrt (std::max (0.0, 1.0 - r * r))) / i0Beta;
    }

    const auto energyOf = [&] (const double* curve)
    {
        std::fill (re, re + n, 0.0);
        std::fill (im, im + n, 0.0);

        for (int m = 0; m < bins; ++m)
        {
            // Bins are spread evenly from 0 Hz to half the sample rate, then converted to a
            // fractional grid position. Beyond the last grid point the curve keeps its final
            // value.
            const double f = bins > 1 ? m * (sampleRate / 2.0) / (bins - 1) : 0.0;
            const double p = f / gridStep;
            double value;
            if (p <= 0.0)
                value = curve[0];
            else if (p >= gridLast)
                value = curve[gridLast];
            else
            {
                const int i = static_cast<int> (std::floor (p));
                const double t = p - i;
                value = curve[i] + (curve[i + 1] - curve[i]) * t;
            }

            // The floor limits the amplitude to no less than 1e-5, so a curve value of minus
            // infinity still gives a usable bin.
            const double a = std::pow (10.0, std::max (value, floorDb) / 20.0);
            re[m] = a;
            // Mirrors the bins to make the spectrum real and even, which yields a real, zero-phase
            // impulse response. For n = 8, bins 1 to 3 are copied to 7 to 5, while DC and Nyquist
            // occur once.
            if (m >= 1 && m <= bins - 2)
                re[n - m] = a;
        }

        gensosmagv2_ifft (re, im, n, work);

        // Rotated by N/2 so time zero sits at the centre, windowed, summed in blocks.
        double total = 0.0;
        for (int start = 0; start < n; start += energyBlock)
        {
            double block = 0.0;
            const int end = std::min (n, start + energyBlock);
            for (int k = start; k < end; ++k)
            {
                // For n = 8, k = 4 reads re[0], the peak at time zero, close to the window's
                // centre; k = 0 reads re[4].
                const double y = re[(k - n / 2 + n) % n] * window[k];
                block += y * y;
            }
            total += block;
        }
        return total;
    };

    const double left = energyOf (leftResponseDb);
    const double right = energyOf (rightResponseDb);
    // Energies of 1 and 3 average to 2 and give about -3 dB. One common value preserves the level
    // difference between the channels.
    return 20.0 * std::log10 (std::sqrt (2.0 / (left + right)));
}

// Interpolates linearly in dB over log frequency, then adds gainDb to each band.
void gensosmagv2_sample_target_at_ba (const double* responseDb,
                                      const double* centreFrequencies,
                                      double gainDb,
                                      double* bandTargets)
{
    // The lower limit of 1 Hz maps grid point 0 to 0 instead of the logarithm of zero.
    const auto x = [] (int i) { return std::log10 (std::max (i * gridStep, 1.0)); };
    const double xFirst = x (0);
    const double xLast = x (gridLast);
    const double fLast = gridLast * gridStep;
    const double* v = responseDb;

    for (int k = 0; k < gensosmagv2_bandCount; ++k)
    {
        const double fc = centreFrequencies[k];
        double value;

        // Centres at or above the end of the grid continue the slope of the last interval, in dB
        // per decade; the small constant keeps the divisor from being zero.
        if (fc >= fLast)
        {
            const double slope = (v[gridLast] - v[gridLast - 1]) / (xLast - x (gridLast - 1) + 1.0e-12);
            value = v[gridLast] + (std::log10 (fc) - xLast) * slope;
        }
        else
        {
            const double xq = std::clamp (std::log10 (fc), xFirst, xLast);
            // Bisection over the grid indices: x never decreases with i, so halving the 8,192
            // intervals takes 13 passes to leave hi just above lo.
            int lo = 0, hi = gridLast;
            while (hi - lo > 1)
            {
                const int mid = (lo + hi) / 2;
                if (x (mid) <= xq)
                    lo = mid;
                else
                    hi = mid;
            }
            const double t = (xq - x (lo)) / (x (hi) - x (lo));
            // The end points are returned directly, because weighting an infinite neighbour by 0
            // would produce NaN.
            if (t == 0.0 || v[lo] == v[hi])
                value = v[lo];
            else if (t == 1.0)
                value = v[hi];
            else
                value = (1.0 - t) * v[lo] + t * v[hi];
        }

        bandTargets[k] = value + gainDb;
    }
}

// scratch needs gensosmagv2_scratchDoubles() doubles, which covers lengths up to 65,536. The rate
// the sections were designed for is returned through designSampleRate, as it can differ from
// sampleRate.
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
                                        double* designSampleRate)
{
    // The sections are designed for the rate they will run at.
    const double designRate = ZARO_PostDSPEQ::sosRunSampleRate (sampleRate, oversample);
    *designSampleRate = designRate;

    const double* centres = sosBandCentresHz (freqSpacingType);
    // Uses the incoming sample rate, not designRate: the latter enters only when the sections are
    // computed.
    const double gain = gensosmagv2_normalisation_gain (scratch, leftResponseDb, rightResponseDb,
                                                        static_cast<int> (fftLength), sampleRate);

    double leftTargets[gensosmagv2_bandCount];
    double rightTargets[gensosmagv2_bandCount];
    gensosmagv2_sample_target_at_ba (leftResponseDb, centres, gain, leftTargets);
    gensosmagv2_sample_target_at_ba (rightResponseDb, centres, gain, rightTargets);

    gensosmagv2_acge3 (leftTargets, leftNumerator, leftDenominator, designRate, freqSpacingType);
    gensosmagv2_acge3 (rightTargets, rightNumerator, rightDenominator, designRate, freqSpacingType);
}

// sampleRate has to be the rate the sections were designed for, otherwise the plotted curve shifts
// in frequency. Both vectors are resized to 2,048 points.
void computeSosFrequencyResponse (const ZARO_PostDSPEQ::SosCoefficients& numerator,
                                  const ZARO_PostDSPEQ::SosCoefficients& denominator,
                                  double sampleRate,
                                  std::vector<float>& frequenciesHz,
                                  std::vector<float>& magnitudesDb)
{
    constexpr int count = 2048;
    constexpr int sections = ZARO_PostDSPEQ::sosSectionCount;
    frequenciesHz.resize (count);
    magnitudesDb.resize (count);

    const auto squaredMagnitude = [] (std::complex<double> v)
    {
        // An infinite part counts as infinite magnitude even if the other part is NaN, which
        // std::norm could turn into NaN.
        if (std::isinf (v.real()) || std::isinf (v.imag()))
            return HUGE_VAL;
        return std::norm (v);
    };

    for (int i = 0; i < count; ++i)
    {
        // Log spacing over three decades: i = 0 gives 20 Hz and i = 2,047 gives 20 kHz.
        const double f = std::pow (10.0, std::log10 (20.0) + 3.0 * i / (count - 1));
        const double omega = -2.0 * pi * f / sampleRate;
        const std::complex<double> z1 (std::cos (omega), std::sin (omega));
        const std::complex<double> z2 (std::cos (2.0 * omega), std::sin (2.0 * omega));

        double sum = 0.0;
        for (int s = 0; s < sections; ++s)
        {
            // Coefficients are stored by order, not by section: all the constant terms, then all
            // the z^-1 terms, then all the z^-2 terms.
            const auto d = denominator[(size_t) s] + denominator[(size_t) (s + sections)] * z1
                         + denominator[(size_t) (s + 2 * sections)] * z2;
            const double d2 = squaredMagnitude (d);
            // A section whose denominator is practically zero or NaN is left out and so counts as
            // 0 dB; an infinite one goes on to the division.
            if (std::isfinite (d2) && ! (d2 > 1.0e-30))
                continue;
            if (std::isnan (d2))
                continue;

            const auto nu = numerator[(size_t) s] + numerator[(size_t) (s + sections)] * z1
                          + numerator[(size_t) (s + 2 * sections)] * z2;
            // Sections in series multiply, so their dB values add; the factor is 10 because the
            // magnitudes are squared.
            sum += 10.0 * std::log10 (squaredMagnitude (nu) / d2);
        }

        frequenciesHz[(size_t) i] = static_cast<float> (f);
        magnitudesDb[(size_t) i] = static_cast<float> (sum);
    }
}

bool gensosmagv2_isStableAndFinite (const double* numerator, const double* denominator) noexcept
{
    constexpr int sections = ZARO_PostDSPEQ::sosSectionCount;
    for (int i = 0; i < 3 * sections; ++i)
        if (! std::isfinite (numerator[i]) || ! std::isfinite (denominator[i]))
            return false;

    // The run takes a0 as 1: poles of z^2 + a1 z + a2 strictly inside the unit circle.
    for (int s = 0; s < sections; ++s)
    {
        const double a1 = denominator[s + sections];
        const double a2 = denominator[s + 2 * sections];
        // For example, a1 = -1.8 and a2 = 0.81 pass, as 1.8 < 1.81, with a double pole at 0.9.
        // Equality is rejected, since it puts a pole on the unit circle.
        if (! (std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2))
            return false;
    }
    return true;
}

namespace ZARO_PostDSPEQ::SosMagResponse
{
namespace
{
std::once_flag initOnce;
}

void ensureInitialized()
{
    // The body is empty: windows, twiddles and chirps are computed on each call, so the design
    // depends on no tables being set up here.
    std::call_once (initOnce, [] {});
}
} // namespace ZARO_PostDSPEQ::SosMagResponse
