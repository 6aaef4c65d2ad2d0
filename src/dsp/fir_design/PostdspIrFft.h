#pragma once

#include <cstddef>
#include <cstdint>

// Transforms of the FIR correction design routine: a radix-2 real-input transform built on a
// complex transform of half the length, Bluestein forms of it for even lengths that are not
// powers of two, and a full-length complex inverse. Complex arrays hold (real, imaginary)
// pairs of doubles. Nothing here allocates: every long array comes from the caller's scratch.

/** Hands out consecutive pieces of the caller's zero-filled scratch area. It is passed by
    value, so whatever a callee takes is given back when the callee returns. */
struct FirScratch
{
    double* cursor = nullptr;
    double* limit = nullptr;

    double* take (std::size_t count);
};

/** Twiddle tables of a power-of-two table length P (or any multiple of 4): the cosine table
    c and the sine table s, P/2 + 1 entries each, built from one quarter wave. The sine table
    is the positive (inverse-direction) one; pass negate = true for the forward one. */
void genfirpv1_buildCosineTable (double* cosTable, int tableLength, FirScratch work);
void genfirpv1_buildSineTable (double* sinTable, int tableLength, bool negate, FirScratch work);

/** Chirp of a length-n Bluestein transform: 2n - 1 complex entries, entry n - 1 is 1, and the
    entries at n - 1 +- k are exp(-+ i pi k^2 / n) (inverse) or exp(+- ...) (forward). */
void genfirpv1_buildChirp (double* chirp, int n, bool inverse);

/** Smallest power of two that is at least 2n - 1. */
int genfirpv1_bluesteinLength (int n);

/** Real-input transform of length T (a power of two) through a half-length complex transform.
    The direction follows the sine table: the positive table gives the unscaled inverse, the
    negated one the forward transform. y receives T complex values. */
void genfirpv1_FFTImplementationCall (FirScratch work, const double* x, int xLength, double* y,
                                      int yCount, int transformLength, const double* costab,
                                      int costabLength, const double* sintab);

/** Forward real-input transform of an even length N that is not a power of two, by Bluestein's
    algorithm on the half-length complex transform; unscaled. chirp is the forward chirp for
    N/2; the three tables are those of the Bluestein length L. */
void genfirpv1_b_FFTImplementationCa (FirScratch work, const double* x, int xLength, double* y,
                                      int rowCount, int transformLength, int bluesteinLength,
                                      const double* chirp, int chirpLength, const double* costab,
                                      const int costabSize[2], const double* sintab,
                                      const double* costabinv, const double* sintabinv);

/** Inverse counterpart of genfirpv1_b_FFTImplementationCa (inverse chirp), scaled by 1/N. */
void genfirpv1_c_FFTImplementationCa (FirScratch work, const double* x, int xLength, double* y,
                                      int yLength, int rowCount, int transformLength,
                                      int bluesteinLength, const double* chirp, int chirpLength,
                                      const double* costab, const int costabSize[2],
                                      const double* sintab, const double* costabinv,
                                      const double* sintabinv);

/** Unscaled inverse complex transform of length T (a power of two): out = sum in[n] e^(+2 pi i kn/T).
    costab and sintab are the length-T cosine and positive sine tables. */
void genfirpv1_complexInverseRadix2 (FirScratch work, const double* in, double* out,
                                     int transformLength, const double* costab,
                                     const double* sintab);

/** The same unscaled inverse for any length T by Bluestein's algorithm. chirp is the inverse
    chirp for T; the three tables are those of the Bluestein length L. */
void genfirpv1_complexInverseBluestein (FirScratch work, const double* in, double* out,
                                        int transformLength, int bluesteinLength,
                                        const double* chirp, const double* costab,
                                        const double* sintab, const double* sintabinv);

/** out[i] = Re(a[i]) * b[i], with an operand of length 1 broadcast; returns the output length
    (nb when nb != 1, else na, with nb = bLengthMinusOne + 1). */
std::int32_t genfirpv1_binary_expand_op (double* out, const double* a, int aLength, const double* b,
                                         int bLengthMinusOne);
