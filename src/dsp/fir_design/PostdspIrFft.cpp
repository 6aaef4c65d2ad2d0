#include "dsp/fir_design/PostdspIrFft.h"

#include <cmath>
#include <cstdlib>
#include <utility>

double* FirScratch::take (std::size_t count)
{
    double* piece = cursor;
    cursor += count;

    // The pieces are sized for the largest design, which the scratch area covers; running past
    // its end would be a fault in this code, and corrupting the caller's memory is worse than
    // stopping here.
    if (cursor > limit)
        std::abort();

    return piece;
}

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

// Quarter wave q[0 .. P/4]: the first eighth of the circle from the cosine, the second from
// the sine, so that no table entry suffers the cosine's poor relative accuracy near pi/2.
void buildQuarterWave (double* q, int tableLength)
{
    const int quarter = tableLength / 4;
    const int eighth = tableLength / 8;
    const double step = twoPi / (double) tableLength;

    q[0] = 1.0;

    for (int k = 1; k <= eighth; ++k)
        q[k] = std::cos ((double) k * step);

    for (int k = eighth + 1; k < quarter; ++k)
        q[k] = std::sin ((double) (quarter - k) * step);

    q[quarter] = 0.0;
}

// Reorders n complex values (n a power of two) into bit-reversed order, stepping the reversed
// index with a carry that runs from the top bit downwards.
void bitReversePermute (double* z, int n)
{
    int reversed = 0;

    for (int i = 0; i < n - 1; ++i)
    {
        if (i < reversed)
        {
            std::swap (z[2 * i], z[2 * reversed]);
            std::swap (z[2 * i + 1], z[2 * reversed + 1]);
        }

        int mask = n >> 1;

        while ((reversed & mask) != 0)
        {
            reversed ^= mask;
            mask >>= 1;
        }

        reversed |= mask;
    }
}

// Decimation-in-time butterflies over n bit-reversed complex values. The twiddle of position j
// in a stage of span s is (cosTable + i sinTable)[j * n/(2s) * stride]: stride 1 reads tables
// built for length n, stride 2 reads the even entries of tables built for length 2n.
void butterflies (double* z, int n, const double* cosTable, const double* sinTable, int stride)
{
    for (int i = 0; i + 1 < n; i += 2)
    {
        const double ur = z[2 * i], ui = z[2 * i + 1];
        const double vr = z[2 * i + 2], vi = z[2 * i + 3];
        z[2 * i] = ur + vr;
        z[2 * i + 1] = ui + vi;
        z[2 * i + 2] = ur - vr;
        z[2 * i + 3] = ui - vi;
    }

    for (int span = 2; span < n; span *= 2)
    {
        const int step = (n / (2 * span)) * stride;

        for (int group = 0; group < n; group += 2 * span)
        {
            for (int j = 0; j < span; ++j)
            {
                const double wr = cosTable[j * step];
                const double wi = sinTable[j * step];
                double* u = z + 2 * (group + j);
                double* v = u + 2 * span;
                const double tr = v[0] * wr - v[1] * wi;
                const double ti = v[0] * wi + v[1] * wr;
                v[0] = u[0] - tr;
                v[1] = u[1] - ti;
                u[0] += tr;
                u[1] += ti;
            }
        }
    }
}

// Packs a real sequence into half as many complex values: z[m] = x[2m] + i x[2m + 1]. An odd
// last sample becomes a complex value with imaginary part 0; missing samples are zeros.
void packRealInput (double* z, int halfLength, const double* x, int xLength)
{
    for (int m = 0; m < halfLength; ++m)
    {
        const int even = 2 * m;
        z[2 * m] = even < xLength ? x[even] : 0.0;
        z[2 * m + 1] = even + 1 < xLength ? x[even + 1] : 0.0;
    }
}

// Turns the half-length transform Z (H values) of a packed real sequence into the T = 2H
// values of the real sequence's transform. With c = cos(2 pi k/T) and s the sine table of the
// routine's direction, A = (1 + s) - i c and B = (1 - s) + i c; inverseFactors swaps the sign
// of s, which is what the inverse Bluestein routine needs with its forward table.
void recombine (double* y, const double* z, int halfLength, const double* cosTable,
                const double* sinTable, int stride, bool inverseFactors)
{
    for (int k = 0; k < halfLength; ++k)
    {
        const int wrapped = k == 0 ? 0 : halfLength - k;
        const double c = cosTable[k * stride];
        const double s = inverseFactors ? -sinTable[k * stride] : sinTable[k * stride];
        const double ar = 1.0 + s, ai = -c;
        const double br = 1.0 - s, bi = c;

        const double zr = z[2 * k], zi = z[2 * k + 1];
        const double wr = z[2 * wrapped], wi = -z[2 * wrapped + 1];

        y[2 * k] = 0.5 * ((zr * ar - zi * ai) + (wr * br - wi * bi));
        y[2 * k + 1] = 0.5 * ((zr * ai + zi * ar) + (wr * bi + wi * br));
        y[2 * (k + halfLength)] = 0.5 * ((zr * br - zi * bi) + (wr * ar - wi * ai));
        y[2 * (k + halfLength) + 1] = 0.5 * ((zr * bi + zi * br) + (wr * ai + wi * ar));
    }
}

void zero (double* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] = 0.0;
}

// Circular convolution of a with the chirp, by the power-of-two transform of length n (the
// convolution length), and the final chirp product. On entry a holds the chirped input over
// its first `length` values and zeros beyond; on return its first `length` values are the
// transform before any further scaling. The tables are read with the given stride.
void bluesteinConvolve (FirScratch work, double* a, int length, int n, const double* chirp,
                        const double* costab, const double* sintab, const double* sintabinv,
                        int stride)
{
    double* b = work.take (2 * (std::size_t) n);
    zero (b, 2 * (std::size_t) n);

    b[0] = chirp[2 * (length - 1)];
    b[1] = chirp[2 * (length - 1) + 1];

    for (int j = 1; j < length; ++j)
    {
        b[2 * j] = chirp[2 * (length - 1 + j)];
        b[2 * j + 1] = chirp[2 * (length - 1 + j) + 1];
        b[2 * (n - j)] = chirp[2 * (length - 1 - j)];
        b[2 * (n - j) + 1] = chirp[2 * (length - 1 - j) + 1];
    }

    bitReversePermute (a, n);
    butterflies (a, n, costab, sintab, stride);
    bitReversePermute (b, n);
    butterflies (b, n, costab, sintab, stride);

    for (int i = 0; i < n; ++i)
    {
        const double ar = a[2 * i], ai = a[2 * i + 1];
        const double br = b[2 * i], bi = b[2 * i + 1];
        a[2 * i] = ar * br - ai * bi;
        a[2 * i + 1] = ar * bi + ai * br;
    }

    bitReversePermute (a, n);
    butterflies (a, n, costab, sintabinv, stride);

    const double scale = 1.0 / (double) n;

    for (int k = 0; k < length; ++k)
    {
        const double cr = chirp[2 * (length - 1 + k)];
        const double ci = -chirp[2 * (length - 1 + k) + 1];
        const double vr = a[2 * k] * scale, vi = a[2 * k + 1] * scale;
        a[2 * k] = vr * cr - vi * ci;
        a[2 * k + 1] = vr * ci + vi * cr;
    }
}

void bluesteinRealTransform (FirScratch work, const double* x, int xLength, double* y,
                             int transformLength, int bluesteinLength, const double* chirp,
                             const double* costab, const double* sintab,
                             const double* sintabinv, bool inverse)
{
    const int half = transformLength / 2;
    const int convolutionLength = bluesteinLength / 2;

    // The routine's own tables for the angles 2 pi k / N, built on a table of length 2N (a
    // multiple of 4 for even N) and read at even positions.
    const int ownTableLength = 2 * transformLength;
    double* ownCos = work.take ((std::size_t) transformLength + 1);
    double* ownSin = work.take ((std::size_t) transformLength + 1);
    genfirpv1_buildCosineTable (ownCos, ownTableLength, work);
    genfirpv1_buildSineTable (ownSin, ownTableLength, true, work);

    double* a = work.take (2 * (std::size_t) convolutionLength);
    zero (a, 2 * (std::size_t) convolutionLength);
    packRealInput (a, half, x, xLength);

    for (int m = 0; m < half; ++m)
    {
        const double cr = chirp[2 * (half - 1 + m)];
        const double ci = -chirp[2 * (half - 1 + m) + 1];
        const double zr = a[2 * m], zi = a[2 * m + 1];
        a[2 * m] = zr * cr - zi * ci;
        a[2 * m + 1] = zr * ci + zi * cr;
    }

    bluesteinConvolve (work, a, half, convolutionLength, chirp, costab, sintab, sintabinv, 2);

    if (inverse)
    {
        for (int k = 0; k < 2 * half; ++k)
            a[k] /= (double) half;
    }

    recombine (y, a, half, ownCos, ownSin, 2, inverse);
}
} // namespace

void genfirpv1_buildCosineTable (double* cosTable, int tableLength, FirScratch work)
{
    if (tableLength < 4)
    {
        cosTable[0] = 1.0;

        if (tableLength == 2)
            cosTable[1] = -1.0;

        return;
    }

    const int quarter = tableLength / 4;
    const int halfTable = tableLength / 2;
    double* q = work.take ((std::size_t) quarter + 1);
    buildQuarterWave (q, tableLength);

    for (int k = 0; k <= quarter; ++k)
        cosTable[k] = q[k];

    for (int k = quarter + 1; k <= halfTable; ++k)
        cosTable[k] = -q[halfTable - k];
}

void genfirpv1_buildSineTable (double* sinTable, int tableLength, bool negate, FirScratch work)
{
    if (tableLength < 4)
    {
        sinTable[0] = 0.0;

        if (tableLength == 2)
            sinTable[1] = 0.0;

        return;
    }

    const int quarter = tableLength / 4;
    const int halfTable = tableLength / 2;
    double* q = work.take ((std::size_t) quarter + 1);
    buildQuarterWave (q, tableLength);

    sinTable[0] = 0.0;

    for (int k = 1; k <= quarter; ++k)
        sinTable[k] = q[quarter - k];

    for (int k = quarter + 1; k <= halfTable; ++k)
        sinTable[k] = q[k - quarter];

    if (negate)
        for (int k = 1; k <= halfTable; ++k)
            sinTable[k] = -sinTable[k];
}

void genfirpv1_buildChirp (double* chirp, int n, bool inverse)
{
    if (n < 1)
        return;

    chirp[2 * (n - 1)] = 1.0;
    chirp[2 * (n - 1) + 1] = 0.0;

    // k^2 modulo 2n, kept in integers so that the angle stays exact for long chirps.
    int residue = 0;

    for (int k = 1; k < n; ++k)
    {
        residue += 2 * k - 1;

        if (residue >= 2 * n)
            residue -= 2 * n;

        const double angle = pi * (double) residue / (double) n;
        const double re = std::cos (angle);
        const double im = inverse ? -std::sin (angle) : std::sin (angle);

        chirp[2 * (n - 1 - k)] = re;
        chirp[2 * (n - 1 - k) + 1] = im;
        chirp[2 * (n - 1 + k)] = re;
        chirp[2 * (n - 1 + k) + 1] = im;
    }
}

int genfirpv1_bluesteinLength (int n)
{
    const long long needed = 2LL * n - 1;

    if (needed <= 1)
        return 1;

    // Bisection over the exponents 0 .. 31; an exact power ends the search.
    int low = 0, high = 31;

    while (high - low > 1)
    {
        const int middle = (low + high) / 2;
        const long long power = 1LL << middle;

        if (power == needed)
            return (int) power;

        if (power < needed)
            low = middle;
        else
            high = middle;
    }

    return (int) (1LL << high);
}

void genfirpv1_FFTImplementationCall (FirScratch work, const double* x, int xLength, double* y,
                                      int yCount, int transformLength, const double* costab,
                                      int costabLength, const double* sintab)
{
    (void) costabLength;

    if (transformLength < 2)
    {
        if (yCount > 0)
        {
            y[0] = xLength > 0 ? x[0] : 0.0;
            y[1] = 0.0;
        }

        return;
    }

    const int half = transformLength / 2;
    double* z = work.take (2 * (std::size_t) half);
    packRealInput (z, half, x, xLength);
    bitReversePermute (z, half);

    // The half-length twiddles are the even entries of the length-T tables.
    butterflies (z, half, costab, sintab, 2);
    recombine (y, z, half, costab, sintab, 1, false);
}

void genfirpv1_b_FFTImplementationCa (FirScratch work, const double* x, int xLength, double* y,
                                      int rowCount, int transformLength, int bluesteinLength,
                                      const double* chirp, int chirpLength, const double* costab,
                                      const int costabSize[2], const double* sintab,
                                      const double* costabinv, const double* sintabinv)
{
    (void) rowCount;
    (void) chirpLength;
    (void) costabSize;
    (void) costabinv;

    bluesteinRealTransform (work, x, xLength, y, transformLength, bluesteinLength, chirp, costab,
                            sintab, sintabinv, false);
}

void genfirpv1_c_FFTImplementationCa (FirScratch work, const double* x, int xLength, double* y,
                                      int yLength, int rowCount, int transformLength,
                                      int bluesteinLength, const double* chirp, int chirpLength,
                                      const double* costab, const int costabSize[2],
                                      const double* sintab, const double* costabinv,
                                      const double* sintabinv)
{
    (void) rowCount;
    (void) chirpLength;
    (void) costabSize;
    (void) costabinv;

    bluesteinRealTransform (work, x, xLength, y, transformLength, bluesteinLength, chirp, costab,
                            sintab, sintabinv, true);

    for (int i = 0; i < 2 * yLength; ++i)
        y[i] *= 0.5;
}

void genfirpv1_complexInverseRadix2 (FirScratch work, const double* in, double* out,
                                     int transformLength, const double* costab,
                                     const double* sintab)
{
    (void) work;

    for (int i = 0; i < 2 * transformLength; ++i)
        out[i] = in[i];

    if (transformLength < 2)
        return;

    bitReversePermute (out, transformLength);
    butterflies (out, transformLength, costab, sintab, 1);
}

void genfirpv1_complexInverseBluestein (FirScratch work, const double* in, double* out,
                                        int transformLength, int bluesteinLength,
                                        const double* chirp, const double* costab,
                                        const double* sintab, const double* sintabinv)
{
    double* a = work.take (2 * (std::size_t) bluesteinLength);
    zero (a, 2 * (std::size_t) bluesteinLength);

    for (int m = 0; m < transformLength; ++m)
    {
        const double cr = chirp[2 * (transformLength - 1 + m)];
        const double ci = -chirp[2 * (transformLength - 1 + m) + 1];
        const double zr = in[2 * m], zi = in[2 * m + 1];
        a[2 * m] = zr * cr - zi * ci;
        a[2 * m + 1] = zr * ci + zi * cr;
    }

    bluesteinConvolve (work, a, transformLength, bluesteinLength, chirp, costab, sintab,
                       sintabinv, 1);

    for (int i = 0; i < 2 * transformLength; ++i)
        out[i] = a[i];
}

std::int32_t genfirpv1_binary_expand_op (double* out, const double* a, int aLength, const double* b,
                                         int bLengthMinusOne)
{
    const int bLength = bLengthMinusOne + 1;
    const int outLength = bLength != 1 ? bLength : aLength;
    const bool broadcastA = aLength == 1;
    const bool broadcastB = bLength == 1;

    for (int i = 0; i < outLength; ++i)
        out[i] = a[2 * (broadcastA ? 0 : i)] * b[broadcastB ? 0 : i];

    return outLength;
}
