/*
 * Turns a left and a right dB curve into FIR impulse responses of equal length, in linear phase,
 * minimum phase or both. The entry point clears the outputs, builds one set of transform tables,
 * designs each requested channel and finally scales each left/right pair by a common gain. The
 * linear-phase path does one inverse transform of the sampled magnitude; the minimum-phase path
 * goes through the cepstrum twice, with a taper in between. All working memory comes from the
 * caller's scratch area: tables and windows stay reserved for the whole call, while the design
 * steps work on copies of the allocator.
 */
#include "dsp/fir_design/GeneratePostdspIr.h"

#include "dsp/fir_design/PostdspIrCurve.h"
#include "dsp/fir_design/PostdspIrFft.h"
#include "dsp/fir_design/PostdspIrKaiser.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace ZARO_PostDSPEQ::PostDspIr;

constexpr double logFloor = 1.0e-12;
constexpr int energyBlock = 1024;

bool isPowerOfTwo (int n)
{
    // Clearing the lowest set bit leaves 0 only for a power of two: 512 & 511 is 0, 6 & 5 is 4.
    // The first test rules out 0, which would pass otherwise.
    return n > 0 && (n & (n - 1)) == 0;
}

// Transform tables for one length N, built once per call and shared by every transform of
// that call (they are the same tables each transform would build for itself).
struct TransformTables
{
    int length = 0;
    bool powerOfTwo = true;

    // Radix-2 path: tables of length N, N/2 + 1 entries each.
    double* cosine = nullptr;
    // The two sine tables differ in transform direction; handing the wrong one to a radix-2
    // routine would swap forward and inverse.
    double* sineForward = nullptr;
    double* sineInverse = nullptr;
    int tableLength = 0;

    // Bluestein path: tables of the convolution length L, and the chirps of the half-length
    // real transforms and of the full-length complex inverse.
    int bluesteinLength = 0;
    // The table's dimensions as one row by a number of columns; the column count is filled in once
    // the convolution length is known.
    int bluesteinTableSize[2] = { 1, 0 };
    double* bluesteinCosine = nullptr;
    double* bluesteinSineForward = nullptr;
    double* bluesteinSineInverse = nullptr;
    double* halfChirpForward = nullptr;
    double* halfChirpInverse = nullptr;
    double* fullChirpInverse = nullptr;
};

// Takes the allocator by reference so that the tables stay reserved in the caller's scratch area.
// The design functions take it by value, and their allocations end with them.
TransformTables buildTables (int n, FirScratch& work)
{
    TransformTables tables;
    tables.length = n;
    tables.powerOfTwo = isPowerOfTwo (n);

    // A single value needs no twiddle factors, so the pointers stay null and the table length 0.
    if (n < 2)
        return tables;

    if (tables.powerOfTwo)
    {
        tables.tableLength = n / 2 + 1;
        tables.cosine = work.take ((std::size_t) tables.tableLength);
        tables.sineForward = work.take ((std::size_t) tables.tableLength);
        tables.sineInverse = work.take ((std::size_t) tables.tableLength);
        genfirpv1_buildCosineTable (tables.cosine, n, work);
        genfirpv1_buildSineTable (tables.sineForward, n, true, work);
        genfirpv1_buildSineTable (tables.sineInverse, n, false, work);
        return tables;
    }

    // Lengths that are not a power of two are computed as a convolution of this other length, so
    // the sine and cosine tables belong to it and not to n.
    const int length = genfirpv1_bluesteinLength (n);
    const int entries = length / 2 + 1;
    const int half = n / 2;
    tables.bluesteinLength = length;
    tables.bluesteinTableSize[1] = entries;
    tables.bluesteinCosine = work.take ((std::size_t) entries);
    tables.bluesteinSineForward = work.take ((std::size_t) entries);
    tables.bluesteinSineInverse = work.take ((std::size_t) entries);
    genfirpv1_buildCosineTable (tables.bluesteinCosine, length, work);
    genfirpv1_buildSineTable (tables.bluesteinSineForward, length, true, work);
    genfirpv1_buildSineTable (tables.bluesteinSineInverse, length, false, work);

    // A chirp for m points has 2m - 1 complex entries, two doubles each. For n = 6 the half-length
    // chirps hold 5 entries (10 doubles) and the full one 11 (22 doubles).
    tables.halfChirpForward = work.take (2 * (std::size_t) (2 * half - 1));
    tables.halfChirpInverse = work.take (2 * (std::size_t) (2 * half - 1));
    tables.fullChirpInverse = work.take (2 * (std::size_t) (2 * n - 1));
    genfirpv1_buildChirp (tables.halfChirpForward, half, false);
    genfirpv1_buildChirp (tables.halfChirpInverse, half, true);
    genfirpv1_buildChirp (tables.fullChirpInverse, n, true);
    return tables;
}

// Forward transform of N real values into N complex values, unscaled.
void forwardReal (const TransformTables& t, FirScratch work, const double* x, double* y)
{
    const int n = t.length;

    if (n < 2 || t.powerOfTwo)
    {
        genfirpv1_FFTImplementationCall (work, x, n, y, n, n, t.cosine, t.tableLength,
                                         t.sineForward);
        return;
    }

    // The real transform works with a half-length chirp, hence the chirp length 2 * (n / 2) - 1
    // here and in the inverse.
    genfirpv1_b_FFTImplementationCa (work, x, n, y, n, n, t.bluesteinLength, t.halfChirpForward,
                                     2 * (n / 2) - 1, t.bluesteinCosine, t.bluesteinTableSize,
                                     t.bluesteinSineForward, t.bluesteinCosine,
                                     t.bluesteinSineInverse);
}

// Inverse transform of N real values into N complex values, scaled by 1/N.
void inverseReal (const TransformTables& t, FirScratch work, const double* x, double* y)
{
    const int n = t.length;

    if (n < 2 || t.powerOfTwo)
    {
        genfirpv1_FFTImplementationCall (work, x, n, y, n, n, t.cosine, t.tableLength,
                                         t.sineInverse);
        // The scale is applied to 2n doubles because the output interleaves real and imaginary
        // parts.
        const double scale = 1.0 / (double) n;

        for (int i = 0; i < 2 * n; ++i)
            y[i] *= scale;

        return;
    }

    // This result is returned as it comes, without the scaling loop of the radix-2 branch; a 1/N
    // factor added here would be applied on top of it.
    genfirpv1_c_FFTImplementationCa (work, x, n, y, n, n, n, t.bluesteinLength,
                                     t.halfChirpInverse, 2 * (n / 2) - 1, t.bluesteinCosine,
                                     t.bluesteinTableSize, t.bluesteinSineForward,
                                     t.bluesteinCosine, t.bluesteinSineInverse);
}

// Inverse transform of N complex values, scaled by 1/N.
void inverseComplex (const TransformTables& t, FirScratch work, const double* in, double* out)
{
    const int n = t.length;

    if (n < 2 || t.powerOfTwo)
        genfirpv1_complexInverseRadix2 (work, in, out, n, t.cosine, t.sineInverse);
    else
        genfirpv1_complexInverseBluestein (work, in, out, n, t.bluesteinLength,
                                           t.fullChirpInverse, t.bluesteinCosine,
                                           t.bluesteinSineForward, t.bluesteinSineInverse);

    // Unlike in inverseReal, both branches meet here, so the factor is applied exactly once
    // whichever algorithm ran.
    const double scale = 1.0 / (double) n;

    for (int i = 0; i < 2 * n; ++i)
        out[i] *= scale;
}

int binCountFor (double firSize)
{
    // Counts the bins from DC to Nyquist inclusive: 512 gives 257. A NaN or negative size fails
    // the comparison and gives 0.
    const double bins = firSize / 2.0 + 1.0;
    return bins >= 1.0 ? (int) bins : 0;
}

void designLinearPhase (FirScratch work, const double* curveDb, int n, double firSize,
                        double sampleRate, const TransformTables& tables, const double* window,
                        double* output)
{
    const int binCount = binCountFor (firSize);
    // At least one element is requested, so the pointer is usable even when there are no bins.
    double* magnitude = work.take ((std::size_t) std::max (binCount, 1));
    double* spectrum = work.take ((std::size_t) n);
    double* result = work.take (2 * (std::size_t) n);

    genfirpv1_sampleCurve (curveDb, binCount, sampleRate, magnitude);

    // Zero phase: a real, even spectrum, whose inverse is real and even too.
    for (int k = 0; k < n; ++k)
        spectrum[k] = 0.0;

    // For n = 8 this fills bins 0 to 4 and the loop below mirrors bins 1 to 3 into 7 to 5. DC and
    // Nyquist have no mirror partner and are written once.
    for (int k = 0; k <= n / 2 && k < binCount; ++k)
        spectrum[k] = magnitude[k];

    for (int k = 1; k <= n / 2 - 1; ++k)
        spectrum[n - k] = magnitude[k];

    inverseReal (tables, work, spectrum, result);

    for (int i = 0; i < n; ++i)
        output[i] = 0.0;

    // Circular shift by N/2 puts time zero in the middle; the window then tapers both ends.
    const int shift = n / 2;

    for (int i = 0; i < n; ++i)
    {
        // For n = 8, output 4 reads result 0, output 0 reads result 4 and output 3 reads result 7.
        // Only the real parts are taken, since the imaginary parts of an even spectrum's inverse
        // are no more than rounding residue.
        const int source = i >= shift ? i - shift : i + n - shift;
        output[i] = result[2 * source] * window[i];
    }
}

// One homomorphic pass: log magnitude -> real cepstrum -> causal fold -> exp -> response.
void minimumPhaseFromLogMagnitude (FirScratch work, const TransformTables& tables,
                                   const double* logMagnitude, int n, double* response)
{
    double* complexResult = work.take (2 * (std::size_t) n);
    double* folded = work.take ((std::size_t) n);
    double* spectrum = work.take (2 * (std::size_t) n);

    // logMagnitude must be even about n / 2; only then is the cepstrum real and the real parts
    // read below are all of it.
    inverseReal (tables, work, logMagnitude, complexResult);

    for (int i = 0; i < n; ++i)
        folded[i] = 0.0;

    // Folding moves the negative-time half of the cepstrum onto the positive half. For n = 8,
    // entries 1 to 3 are doubled, 0 and 4 are their own mirror images and keep their value, and 5
    // to 7 stay 0.
    folded[0] = complexResult[0];

    for (int i = 1; i <= n / 2 - 1; ++i)
        folded[i] = 2.0 * complexResult[2 * i];

    if (n % 2 == 0 && n >= 2)
        folded[n / 2] = complexResult[2 * (n / 2)];

    // The real part of this transform is the log magnitude again, because folding keeps the even
    // part of the cepstrum; the imaginary part is the minimum phase that belongs to it.
    forwardReal (tables, work, folded, spectrum);

    for (int k = 0; k < n; ++k)
    {
        // Complex exponential of each bin: e^re becomes the magnitude and im the angle. The two
        // special cases give the same values with less work, and for im = 0 the imaginary part is
        // exactly 0 even if the exponential overflows.
        const double re = spectrum[2 * k];
        const double im = spectrum[2 * k + 1];

        if (re == 0.0)
        {
            spectrum[2 * k] = std::cos (im);
            spectrum[2 * k + 1] = std::sin (im);
        }
        else if (im == 0.0)
        {
            spectrum[2 * k] = std::exp (re);
            spectrum[2 * k + 1] = 0.0;
        }
        else
        {
            const double r = std::exp (re / 2.0);
            spectrum[2 * k] = r * r * std::cos (im);
            spectrum[2 * k + 1] = r * r * std::sin (im);
        }
    }

    inverseComplex (tables, work, spectrum, complexResult);

    // The spectrum is conjugate-symmetric, so the response is real and the imaginary parts can be
    // dropped.
    for (int i = 0; i < n; ++i)
        response[i] = complexResult[2 * i];
}

void designMinimumPhase (FirScratch work, const double* curveDb, int n, double firSize,
                         double sampleRate, const TransformTables& tables, const double* tailWindow,
                         double* output)
{
    const int binCount = binCountFor (firSize);
    double* magnitude = work.take ((std::size_t) std::max (binCount, 1));
    double* logMagnitude = work.take ((std::size_t) n);
    double* firstPass = work.take ((std::size_t) n);
    // Holds n complex values, twice the size of the real arrays above it.
    double* spectrum = work.take (2 * (std::size_t) n);

    genfirpv1_sampleCurve (curveDb, binCount, sampleRate, magnitude);

    // Full magnitude, even about N/2, then its logarithm (floored so it stays finite).
    for (int k = 0; k < n; ++k)
        logMagnitude[k] = 0.0;

    // Bins 0 to n / 2 go in as they are; for n = 8 the next loop copies bins 1 to 3 to 7 to 5,
    // which gives the even symmetry that the cepstrum step relies on.
    for (int k = 0; k < binCount && k < n; ++k)
        logMagnitude[k] = magnitude[k];

    for (int m = 1; m <= binCount - 2; ++m)
        logMagnitude[n - m] = magnitude[m];

    for (int k = 0; k < n; ++k)
        logMagnitude[k] = std::log (std::max (logMagnitude[k], logFloor));

    minimumPhaseFromLogMagnitude (work, tables, logMagnitude, n, firstPass);

    // The first pass is a circular response that starts at index 0: taper its tail with the
    // falling half of the Kaiser window, then rebuild a minimum-phase response from the
    // windowed magnitude. (The symmetric window, centred on N/2, would instead scale the
    // response's start down by I0(6) and lift its tail, so that the result no longer follows
    // the curve: errors of 15 to 25 dB at low frequencies.)
    for (int i = 0; i < n; ++i)
        firstPass[i] *= tailWindow[i];

    // Tapering changed both magnitude and phase. Only the new magnitude is kept from this
    // transform; the second pass derives a matching phase from it.
    forwardReal (tables, work, firstPass, spectrum);

    // The floor is needed again, since the tapered response can have bins at or near zero that the
    // curve did not have.
    for (int k = 0; k < n; ++k)
        logMagnitude[k] = std::log (std::max (std::hypot (spectrum[2 * k], spectrum[2 * k + 1]),
                                              logFloor));

    // The result goes straight to the output without another taper, which would disturb the
    // minimum phase just rebuilt.
    minimumPhaseFromLogMagnitude (work, tables, logMagnitude, n, output);
}

// Sum of squares; above 1,024 values it is summed in blocks of 1,024 that are added in order.
double energyOf (const double* values, int length)
{
    double total = 0.0;

    // 2,500 values are summed as blocks of 1,024, 1,024 and 452. Floating-point sums depend on
    // their grouping, so another block size can change the last digits of the gain.
    for (int start = 0; start < length; start += energyBlock)
    {
        const int end = std::min (length, start + energyBlock);
        double block = 0.0;

        for (int i = start; i < end; ++i)
            block += values[i] * values[i];

        total = start == 0 ? block : total + block;
    }

    return total;
}

// One gain for both channels: combined energy 2 (1 when only one channel has energy).
void normalisePair (double* left, int leftLength, double* right, int rightLength)
{
    // Both energies are measured before either channel is scaled. The shared gain keeps the level
    // difference between the channels: energies 3 and 1 give a gain of about 0.707 and become 1.5
    // and 0.5.
    const double leftEnergy = energyOf (left, leftLength);
    const double rightEnergy = energyOf (right, rightLength);
    double gain;

    if (leftEnergy > 0.0 && rightEnergy > 0.0)
        gain = std::sqrt (2.0 / (leftEnergy + rightEnergy));
    else if (leftEnergy > 0.0)
        gain = 1.0 / std::sqrt (leftEnergy);
    else if (rightEnergy > 0.0)
        gain = 1.0 / std::sqrt (rightEnergy);
    else
        return;

    for (int i = 0; i < leftLength; ++i)
        left[i] *= gain;

    for (int i = 0; i < rightLength; ++i)
        right[i] *= gain;
}
} // namespace

void generate_postdsp_ir_v1 (void* scratch,
                             const double* leftResponseDb,
                             const double* rightResponseDb,
                             double phaseMode,
                             double firSize,
                             double sampleRate,
                             double* linearLeft, std::int32_t& linearLeftLength,
                             double* linearRight, std::int32_t& linearRightLength,
                             double* minimumLeft, std::int32_t& minimumLeftLength,
                             double* minimumRight, std::int32_t& minimumRightLength)
{
    // The fraction is cut off, and a NaN or a size below 1 gives 0, in which case no output buffer
    // is touched.
    const int n = firSize >= 1.0 ? (int) firSize : 0;

    linearLeftLength = n;
    linearRightLength = n;
    minimumLeftLength = n;
    minimumRightLength = n;

    // All four buffers are cleared whatever the phase mode, so each must hold n doubles even if
    // its design is not requested; such a response is reported with length n and stays all zeros.
    for (int i = 0; i < n; ++i)
    {
        linearLeft[i] = 0.0;
        linearRight[i] = 0.0;
        minimumLeft[i] = 0.0;
        minimumRight[i] = 0.0;
    }

    // The mode is compared exactly: 1 is linear, 2 minimum, 3 both. Any other value, 1.5 for
    // example, leaves the zeroed outputs as the result.
    const bool linear = phaseMode == 1.0 || phaseMode == 3.0;
    const bool minimum = phaseMode == 2.0 || phaseMode == 3.0;

    if (n == 0 || ! (linear || minimum))
        return;

    auto* base = static_cast<double*> (scratch);
    // The scratch area must be aligned for double and hold SCRATCH_BYTES bytes; the second pointer
    // marks its end.
    FirScratch work { base, base + SCRATCH_BYTES / sizeof (double) };

    const TransformTables tables = buildTables (n, work);

    if (linear)
    {
        // Taken from the outer allocator, so the window stays intact while both channel designs
        // use the memory behind it.
        double* window = work.take ((std::size_t) n);
        genfirpv1_kaiserWindow (window, n);

        designLinearPhase (work, leftResponseDb, n, firSize, sampleRate, tables, window,
                           linearLeft);
        linearLeftLength = n;
        // The right channel starts from the same allocator state as the left and reuses its
        // memory, so nothing in the design may depend on what that memory held before.
        designLinearPhase (work, rightResponseDb, n, firSize, sampleRate, tables, window,
                           linearRight);
        linearRightLength = n;
    }

    if (minimum)
    {
        // In mode 3 this lies behind the linear-phase window, which is still reserved, so the
        // scratch area has to cover both.
        double* tailWindow = work.take ((std::size_t) n);
        genfirpv1_kaiserTailWindow (tailWindow, n);

        designMinimumPhase (work, leftResponseDb, n, firSize, sampleRate, tables, tailWindow,
                            minimumLeft);
        minimumLeftLength = n;
        designMinimumPhase (work, rightResponseDb, n, firSize, sampleRate, tables, tailWindow,
                            minimumRight);
        minimumRightLength = n;
    }

    // Scaling has to wait until both channels of a pair are finished, because the gain depends on
    // their summed energy. In mode 3 the linear and minimum pairs each get their own gain.
    if (linear)
        normalisePair (linearLeft, linearLeftLength, linearRight, linearRightLength);

    if (minimum)
        normalisePair (minimumLeft, minimumLeftLength, minimumRight, minimumRightLength);
}
