/*
 * Checks the transforms behind the FIR design against a slow direct DFT and against properties
 * that hold for exact transforms. Complex data is interleaved, real part first, so a length-n
 * spectrum takes 2n doubles. Each transform test first builds its twiddle tables through one of
 * the two table structs, then hands raw pointers from them to the routine, so the struct has to
 * outlive the call. Direction is chosen by which sine table or chirp is passed. Tolerances on
 * spectra are relative to the largest entry, because rounding error grows with the size of the
 * output.
 */
#include "FirDesignTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace fir_design_fft_test
{
using mendora::test::fir::Scratch;

// Values lie in [-1, 1) and depend only on length and seed, so a failing case can be repeated
// exactly.
std::vector<double> randomSignal (int length, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<double> distribution (-1.0, 1.0);
    std::vector<double> values ((std::size_t) length);

    for (auto& value : values)
        value = distribution (generator);

    return values;
}

// Direct DFT of complex input (interleaved), sign -1 forward, +1 inverse; unscaled. The
// twiddles come from one table indexed by kn mod n, so the reference itself stays accurate.
std::vector<double> directDft (const std::vector<double>& input, int n, int sign)
{
    // The direction sign is folded into the sine table here, which lets the summation below use
    // one formula for both directions.
    std::vector<double> cosines ((std::size_t) n), sines ((std::size_t) n);

    for (int i = 0; i < n; ++i)
    {
        const long double angle = 2.0L * 3.14159265358979323846264338327950288L * i / n;
        cosines[(std::size_t) i] = (double) std::cos (angle);
        sines[(std::size_t) i] = (double) (sign * std::sin (angle));
    }

    std::vector<double> output (2 * (std::size_t) n);

    for (int k = 0; k < n; ++k)
    {
        long double re = 0.0L, im = 0.0L;

        for (int m = 0; m < n; ++m)
        {
            // Twiddles repeat every n steps, so kn is reduced before the lookup: with n = 8, k =
            // 3, m = 5 the product 15 becomes index 7. The product is widened first because it
            // passes the int range once n exceeds about 46341.
            const auto index = (std::size_t) (((long long) k * m) % n);
            const double xr = input[2 * (std::size_t) m], xi = input[2 * (std::size_t) m + 1];
            // One complex multiplication, (xr + i xi)(cos + i sin), accumulated in long double so
            // that the reference rounds less than the transform it judges.
            re += (long double) xr * cosines[index] - (long double) xi * sines[index];
            im += (long double) xr * sines[index] + (long double) xi * cosines[index];
        }

        output[2 * (std::size_t) k] = (double) re;
        output[2 * (std::size_t) k + 1] = (double) im;
    }

    return output;
}

// Interleaves zeros as imaginary parts: {3, 5} becomes {3, 0, 5, 0}. This gives real signals the
// layout that directDft reads.
std::vector<double> asComplex (const std::vector<double>& real)
{
    std::vector<double> complex (2 * real.size(), 0.0);

    for (std::size_t i = 0; i < real.size(); ++i)
        complex[2 * i] = real[i];

    return complex;
}

double maxAbs (const std::vector<double>& values)
{
    double largest = 0.0;

    for (double value : values)
        largest = std::max (largest, std::abs (value));

    return largest;
}

// Compares up to the shorter length, so callers pass vectors of equal length to have the whole
// result judged.
double maxDifference (const std::vector<double>& a, const std::vector<double>& b)
{
    double largest = 0.0;

    for (std::size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));

    return largest;
}

// Tables for a power-of-two length n. Each holds n / 2 + 1 entries, and that count is also passed
// to the real-input transform. One cosine table serves both directions, while the sine table
// carries the direction: sineForward goes with sign -1 of directDft, sineInverse with sign +1.
struct PowerOfTwoTables
{
    std::vector<double> cosine, sineForward, sineInverse;

    PowerOfTwoTables (int n, Scratch& scratch)
        : cosine ((std::size_t) n / 2 + 1), sineForward ((std::size_t) n / 2 + 1), sineInverse ((std::size_t) n / 2 + 1)
    {
        genfirpv1_buildCosineTable (cosine.data(), n, scratch.work());
        genfirpv1_buildSineTable (sineForward.data(), n, true, scratch.work());
        genfirpv1_buildSineTable (sineInverse.data(), n, false, scratch.work());
    }
};

// Tables for an even n that is not a power of two. The twiddles belong to the longer convolution
// length, the chirps to n itself. For n = 6 the length is 16, so the twiddle tables have 9
// entries, the half chirps 5 complex values (10 doubles) and the full chirp 11 (22 doubles).
struct BluesteinTables
{
    // Has to stay declared ahead of the other members: they are initialised in declaration order,
    // and both size and the twiddle tables are computed from it.
    int length;
    int size[2];
    std::vector<double> cosine, sineForward, sineInverse;
    std::vector<double> halfChirpForward, halfChirpInverse, fullChirpInverse;

    BluesteinTables (int n, Scratch& scratch)
        : length (genfirpv1_bluesteinLength (n)), size { 1, length / 2 + 1 },
          cosine ((std::size_t) length / 2 + 1), sineForward ((std::size_t) length / 2 + 1),
          sineInverse ((std::size_t) length / 2 + 1),
          halfChirpForward (2 * (std::size_t) (n - 1)), halfChirpInverse (2 * (std::size_t) (n - 1)),
          fullChirpInverse (2 * (std::size_t) (2 * n - 1))
    {
        genfirpv1_buildCosineTable (cosine.data(), length, scratch.work());
        genfirpv1_buildSineTable (sineForward.data(), length, true, scratch.work());
        genfirpv1_buildSineTable (sineInverse.data(), length, false, scratch.work());
        // A chirp for m points has 2m - 1 complex values. With m = n / 2 that is n - 1, the count
        // allocated above, and the equality holds only for even n.
        genfirpv1_buildChirp (halfChirpForward.data(), n / 2, false);
        genfirpv1_buildChirp (halfChirpInverse.data(), n / 2, true);
        genfirpv1_buildChirp (fullChirpInverse.data(), n, true);
    }
};

TEST (FirDesignFft, RealTransformRoundTripsForEveryPowerOfTwo)
{
    Scratch scratch;

    // Sixteen lengths, from 2 up to the largest filter size used in these tests.
    for (int n = 2; n <= 65536; n *= 2)
    {
        SCOPED_TRACE (n);
        PowerOfTwoTables tables (n, scratch);
        const auto x = randomSignal (n, (unsigned) n);
        std::vector<double> spectrum (2 * (std::size_t) n), back (2 * (std::size_t) n);

        genfirpv1_FFTImplementationCall (scratch.work(), x.data(), n, spectrum.data(), n, n,
                                         tables.cosine.data(), n / 2 + 1, tables.sineForward.data());
        genfirpv1_complexInverseRadix2 (scratch.work(), spectrum.data(), back.data(), n,
                                        tables.cosine.data(), tables.sineInverse.data());

        // The radix-2 inverse leaves out the factor 1/n, so the round trip returns n times the
        // input until it is divided here.
        for (auto& value : back)
            value /= n;

        // An absolute limit is enough here because the input never exceeds 1 in magnitude. The
        // comparison also covers the imaginary parts, which have to return to zero.
        EXPECT_LT (maxDifference (back, asComplex (x)), 1e-14);

        // The real-input inverse of a real sequence is the conjugate of its forward transform.
        std::vector<double> inverse (2 * (std::size_t) n);
        genfirpv1_FFTImplementationCall (scratch.work(), x.data(), n, inverse.data(), n, n,
                                         tables.cosine.data(), n / 2 + 1, tables.sineInverse.data());

        for (std::size_t i = 1; i < inverse.size(); i += 2)
            inverse[i] = -inverse[i];

        EXPECT_LT (maxDifference (inverse, spectrum), 1e-11 * maxAbs (spectrum));
    }
}

TEST (FirDesignFft, PowerOfTwoTransformsMatchDirectDft)
{
    Scratch scratch;

    // Lengths stay small because the direct sum takes n * n steps, about a million for n = 1024.
    for (int n : { 2, 4, 8, 64, 1024 })
    {
        SCOPED_TRACE (n);
        PowerOfTwoTables tables (n, scratch);
        const auto x = randomSignal (n, 7u + (unsigned) n);
        std::vector<double> forward (2 * (std::size_t) n), inverse (2 * (std::size_t) n);

        genfirpv1_FFTImplementationCall (scratch.work(), x.data(), n, forward.data(), n, n,
                                         tables.cosine.data(), n / 2 + 1, tables.sineForward.data());
        genfirpv1_FFTImplementationCall (scratch.work(), x.data(), n, inverse.data(), n, n,
                                         tables.cosine.data(), n / 2 + 1, tables.sineInverse.data());

        const auto expectedForward = directDft (asComplex (x), n, -1);
        const auto expectedInverse = directDft (asComplex (x), n, +1);
        EXPECT_LT (maxDifference (forward, expectedForward), 1e-12 * maxAbs (expectedForward));
        EXPECT_LT (maxDifference (inverse, expectedInverse), 1e-12 * maxAbs (expectedInverse));

        // 2n random doubles are read as n complex values, so the imaginary inputs are non-zero
        // here, unlike in the real-input checks above.
        const auto complexInput = randomSignal (2 * n, 99u + (unsigned) n);
        std::vector<double> complexOutput (2 * (std::size_t) n);
        genfirpv1_complexInverseRadix2 (scratch.work(), complexInput.data(), complexOutput.data(), n,
                                        tables.cosine.data(), tables.sineInverse.data());
        const auto expectedComplex = directDft (complexInput, n, +1);
        EXPECT_LT (maxDifference (complexOutput, expectedComplex), 1e-12 * maxAbs (expectedComplex));
    }
}

// For n = 2 both twiddles are real (+1 and -1), so direction makes no difference: 3 + 5 = 8 and 3
// - 5 = -2, with zero imaginary parts. The table length passed is 2 / 2 + 1 = 2.
TEST (FirDesignFft, LengthTwoIsSumAndDifferenceInBothDirections)
{
    Scratch scratch;
    PowerOfTwoTables tables (2, scratch);
    const double x[2] = { 3.0, 5.0 };

    for (const auto* sine : { tables.sineForward.data(), tables.sineInverse.data() })
    {
        double y[4] = {};
        genfirpv1_FFTImplementationCall (scratch.work(), x, 2, y, 2, 2, tables.cosine.data(), 2, sine);
        EXPECT_DOUBLE_EQ (y[0], 8.0);
        EXPECT_NEAR (y[1], 0.0, 1e-15);
        EXPECT_DOUBLE_EQ (y[2], -2.0);
        EXPECT_NEAR (y[3], 0.0, 1e-15);
    }
}

TEST (FirDesignFft, EvenSymmetricInputHasRealSpectrum)
{
    Scratch scratch;
    const int n = 4096;
    PowerOfTwoTables tables (n, scratch);
    auto x = randomSignal (n, 5u);

    // Mirrors entries 1 to 2047 onto 4095 down to 2049. Entries 0 and 2048 are their own mirror
    // images and stay as drawn. In the transform the sine terms of each mirrored pair cancel,
    // leaving only rounding in the imaginary parts.
    for (int i = 1; i < n / 2; ++i)
        x[(std::size_t) (n - i)] = x[(std::size_t) i];

    std::vector<double> y (2 * (std::size_t) n);
    genfirpv1_FFTImplementationCall (scratch.work(), x.data(), n, y.data(), n, n,
                                     tables.cosine.data(), n / 2 + 1, tables.sineInverse.data());

    double largestImaginary = 0.0;

    for (int k = 0; k < n; ++k)
        largestImaginary = std::max (largestImaginary, std::abs (y[2 * (std::size_t) k + 1]));

    EXPECT_LT (largestImaginary, 1e-12 * maxAbs (y));
}

// The length must reach 2n - 1. For n = 4100 that is 8199, just above 8192, so the result doubles
// to 16384; for n = 65534 it is 131067, which still fits in 131072.
TEST (FirDesignFft, BluesteinLengthIsSmallestPowerOfTwoCoveringTheConvolution)
{
    EXPECT_EQ (genfirpv1_bluesteinLength (3), 8);      // 5 -> 8
    EXPECT_EQ (genfirpv1_bluesteinLength (4), 8);      // 7 -> 8
    EXPECT_EQ (genfirpv1_bluesteinLength (6), 16);      // 11 -> 16
    EXPECT_EQ (genfirpv1_bluesteinLength (1000), 2048); // 1999 -> 2048
    EXPECT_EQ (genfirpv1_bluesteinLength (4100), 16384); // 8199 -> 16384
    EXPECT_EQ (genfirpv1_bluesteinLength (65534), 131072);
}

TEST (FirDesignFft, BluesteinTransformsMatchDirectDftForEvenNonPowersOfTwo)
{
    Scratch scratch;

    // 6 and 10 have an odd half length, 12 an even one; 4100 is the case whose convolution length
    // just misses the smaller power of two.
    for (int n : { 6, 10, 12, 1000, 4100 })
    {
        SCOPED_TRACE (n);
        BluesteinTables tables (n, scratch);
        const auto x = randomSignal (n, 11u + (unsigned) n);
        const auto expectedForward = directDft (asComplex (x), n, -1);
        // Not const, since it is scaled below to match the routine it is compared with.
        auto expectedInverse = directDft (asComplex (x), n, +1);

        std::vector<double> forward (2 * (std::size_t) n), inverse (2 * (std::size_t) n);
        // Even a single direction needs both sine tables: the chirp convolution transforms
        // forward, multiplies, and transforms back.
        genfirpv1_b_FFTImplementationCa (scratch.work(), x.data(), n, forward.data(), n, n,
                                         tables.length, tables.halfChirpForward.data(), n - 1,
                                         tables.cosine.data(), tables.size, tables.sineForward.data(),
                                         tables.cosine.data(), tables.sineInverse.data());
        genfirpv1_c_FFTImplementationCa (scratch.work(), x.data(), n, inverse.data(), n, n, n,
                                         tables.length, tables.halfChirpInverse.data(), n - 1,
                                         tables.cosine.data(), tables.size, tables.sineForward.data(),
                                         tables.cosine.data(), tables.sineInverse.data());

        // The inverse routine returns its result already scaled by 1/N.
        for (auto& value : expectedInverse)
            value /= n;

        EXPECT_LT (maxDifference (forward, expectedForward), 1e-12 * maxAbs (expectedForward));
        EXPECT_LT (maxDifference (inverse, expectedInverse), 1e-12 * maxAbs (expectedInverse));

        const auto complexInput = randomSignal (2 * n, 23u + (unsigned) n);
        std::vector<double> complexOutput (2 * (std::size_t) n);
        genfirpv1_complexInverseBluestein (scratch.work(), complexInput.data(), complexOutput.data(), n,
                                           tables.length, tables.fullChirpInverse.data(),
                                           tables.cosine.data(), tables.sineForward.data(),
                                           tables.sineInverse.data());
        // Compared without any 1/n, in contrast to the real-input inverse above. Callers have to
        // keep the two scaling conventions apart.
        const auto expectedComplex = directDft (complexInput, n, +1);
        EXPECT_LT (maxDifference (complexOutput, expectedComplex), 1e-12 * maxAbs (expectedComplex));
    }
}

TEST (FirDesignFft, ElementProductBroadcastsALengthOneOperand)
{
    const double a[6] = { 1.0, 9.0, 2.0, 9.0, 3.0, 9.0 }; // complex; only real parts count
    const double b[3] = { 10.0, 20.0, 30.0 };
    const double one[1] = { 4.0 };
    double out[3] = {};

    // The first operand is given by its element count, but the second by its last index: 2 stands
    // for three elements and 0 for one. The products are 1 * 10, 2 * 20 and 3 * 30.
    EXPECT_EQ (genfirpv1_binary_expand_op (out, a, 3, b, 2), 3);
    EXPECT_EQ (std::vector<double> (out, out + 3), (std::vector<double> { 10.0, 40.0, 90.0 }));

    EXPECT_EQ (genfirpv1_binary_expand_op (out, a, 3, one, 0), 3);
    EXPECT_EQ (std::vector<double> (out, out + 3), (std::vector<double> { 4.0, 8.0, 12.0 }));

    // Now the complex operand is the single one, so its real part 1 multiplies each entry of b,
    // and the returned count follows the longer operand.
    EXPECT_EQ (genfirpv1_binary_expand_op (out, a, 1, b, 2), 3);
    EXPECT_EQ (std::vector<double> (out, out + 3), (std::vector<double> { 10.0, 20.0, 30.0 }));
}
} // namespace fir_design_fft_test
