/*
 * Finds the peak of a two-column block between its samples by interpolating it with a windowed
 * sinc. The sample rate picks a power-of-two factor, whose kernel is built once, split into phases
 * and then shared by all callers. Each column is run behind the last inputs of its previous block,
 * so the signal continues across block borders. interpolateTruePeak and computeTruePeak advance
 * the same history, so a given block should go through only one of them.
 */
#include "dsp/loudness/TruePeak.h"

#include "dsp/loudness/LoudnessCore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace TruePeak
{
constexpr double kaiserBeta = 7.856158;
constexpr int tapsPerPhase = 24;
constexpr int historyLength = coder::loudnessMeter::truePeakHistoryPerColumn;

// Sums the power series of the modified Bessel function, each term made from the one before by q /
// k². For x = 2, q is 1 and the terms 1, 1, 0.25, 0.028 already give 2.28. The loop ends once a
// term is too small to change the sum in double precision.
double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;
    const double q = x * x / 4.0;
    for (int k = 1; k < 200; ++k)
    {
        term *= q / ((double) k * (double) k);
        sum += term;
        if (term < sum * 1e-17)
            break;
    }
    return sum;
}

std::vector<double> buildKernel (int factor)
{
    const int taps = tapsPerPhase * factor;
    std::vector<double> h ((size_t) taps);
    const double i0Beta = besselI0 (kaiserBeta);

    for (int i = 0; i < taps; ++i)
    {
        // Factor 4 has 96 taps with offsets -48 ... 47, so the centre is tap 48 and the matching
        // end point at +48 is left out.
        const int offset = i - 12 * factor;
        double sinc;
        if (offset == 0)
            sinc = 1.0;
        else if (offset % factor == 0)
            sinc = 0.0;
        else
        {
            const double t = M_PI * (double) offset / (double) factor;
            sinc = std::sin (t) / t;
        }

        // Runs from -1 at the first tap through 0 at the centre, where the window is 1. The max
        // below keeps a rounding error from giving sqrt a negative argument.
        const double r = 2.0 * (double) i / (double) taps - 1.0;
        const double w = besselI0 (kaiserBeta * std::sqrt (std::max (0.0, 1.0 - r * r))) / i0Beta;
        h[(size_t) i] = sinc * w;
    }
    return h;
}

// Per factor, the kernel split into phases and reversed so that output (i, p) is the dot
// product of phase p with the 24 inputs ending at input i.
struct Polyphase
{
    int factor = 0;
    std::vector<double> taps; // factor x 24: taps[p * 24 + r] = h[(23 - r) * factor + p]
};

// The factor must be a power of two from 1 to 256, as its logarithm picks one of nine tables. The
// first caller for a factor builds its table, which allocates, while others wait; afterwards it is
// only read.
const Polyphase& polyphase (int factor)
{
    static std::array<Polyphase, 9> tables;
    static std::once_flag once[9];
    const int index = (int) std::log2 ((double) factor);
    std::call_once (once[index], [factor, index]
    {
        const auto& h = kernel (factor);
        auto& t = tables[(size_t) index];
        t.factor = factor;
        t.taps.resize ((size_t) (factor * tapsPerPhase));
        // For factor 4 and phase 1, r = 23 takes h[1] and r = 0 takes h[93], so the newest input
        // meets the earliest tap.
        for (int p = 0; p < factor; ++p)
            for (int r = 0; r < tapsPerPhase; ++r)
                t.taps[(size_t) (p * tapsPerPhase + r)] = h[(size_t) ((tapsPerPhase - 1 - r) * factor + p)];
    });
    return tables[(size_t) index];
}

// Interpolates one column: for each phase, out[i] = Σ taps[r] · buffer[i + r] over r = 0 ... 23,
// where the buffer is the 23 history samples followed by the block. Eight outputs are summed
// side by side in registers; each output still adds its terms in order.
template <typename PhaseSink>
void interpolateColumn (const Polyphase& table, const double* buffer, int n, double* out, PhaseSink&& sink)
{
    constexpr int lanes = 8;
    // With n = 100, 96 outputs go through the blocks of eight and the last 4 through the single
    // loop.
    const int blocked = n - n % lanes;

    for (int p = 0; p < table.factor; ++p)
    {
        const double* c = table.taps.data() + p * tapsPerPhase;

        for (int i = 0; i < blocked; i += lanes)
        {
            const double* b = buffer + i;
#if defined (__SSE2__)
            // Each register sums two neighbouring outputs. The furthest read is b[30], which for
            // the last full block is still inside the 23 + n samples of the buffer.
            __m128d a0 = _mm_setzero_pd(), a1 = _mm_setzero_pd(), a2 = _mm_setzero_pd(), a3 = _mm_setzero_pd();
            for (int r = 0; r < tapsPerPhase; ++r)
            {
                const __m128d k = _mm_set1_pd (c[r]);
                a0 = _mm_add_pd (a0, _mm_mul_pd (k, _mm_loadu_pd (b + r)));
                a1 = _mm_add_pd (a1, _mm_mul_pd (k, _mm_loadu_pd (b + r + 2)));
                a2 = _mm_add_pd (a2, _mm_mul_pd (k, _mm_loadu_pd (b + r + 4)));
                a3 = _mm_add_pd (a3, _mm_mul_pd (k, _mm_loadu_pd (b + r + 6)));
            }
            _mm_storeu_pd (out + i, a0);
            _mm_storeu_pd (out + i + 2, a1);
            _mm_storeu_pd (out + i + 4, a2);
            _mm_storeu_pd (out + i + 6, a3);
#else
            double acc[lanes] {};
            for (int r = 0; r < tapsPerPhase; ++r)
                for (int j = 0; j < lanes; ++j)
                    acc[j] += c[r] * b[r + j];
            for (int j = 0; j < lanes; ++j)
                out[i + j] = acc[j];
#endif
        }

        for (int i = blocked; i < n; ++i)
        {
            double acc = 0.0;
            for (int r = 0; r < tapsPerPhase; ++r)
                acc += c[r] * buffer[i + r];
            out[i] = acc;
        }

        // The next phase overwrites out, so the sink must use or copy the values before it
        // returns.
        sink (p, out);
    }
}

// Largest magnitude of n values, or the previous peak when larger; NaN values are skipped and
// only NaN gives NaN.
double peakMagnitude (const double* x, int n, double peakSoFar)
{
    // Magnitudes are never negative, so -1 marks that no valid value has been seen, and any real
    // sample, even 0, replaces it.
    double peak = std::isnan (peakSoFar) ? -1.0 : peakSoFar;
    int i = 0;
#if defined (__SSE2__)
    // max_pd returns its second operand when the first is NaN, which skips NaN samples.
    const __m128d signMask = _mm_set1_pd (-0.0);
    __m128d best = _mm_set1_pd (peak);
    for (; i + 2 <= n; i += 2)
        best = _mm_max_pd (_mm_andnot_pd (signMask, _mm_loadu_pd (x + i)), best);
    double lanes[2];
    _mm_storeu_pd (lanes, best);
    peak = std::max (lanes[0], lanes[1]);
#endif
    // Takes the odd sample left by the pairs, or all of them without SSE2. A NaN fails the
    // comparison and is passed over.
    for (; i < n; ++i)
    {
        const double a = std::fabs (x[i]);
        if (a > peak)
            peak = a;
    }
    return peak < 0.0 ? std::numeric_limits<double>::quiet_NaN() : peak;
}

// 44100 Hz takes factor 8 and gives 352.8 kHz, while 48000 Hz takes 4 and gives exactly 192 kHz.
// The factor stops at 256, so rates under 750 Hz stay below 192 kHz.
int oversamplingFactor (double fs)
{
    if (std::isnan (fs))
        return 1;
    if (fs < 1500.0) return 256;
    if (fs < 3000.0) return 128;
    if (fs < 6000.0) return 64;
    if (fs < 12000.0) return 32;
    if (fs < 24000.0) return 16;
    if (fs < 48000.0) return 8;
    if (fs < 96000.0) return 4;
    if (fs < 192000.0) return 2;
    return 1;
}

// The -1 is no usable index: callers must deal with factor 1 before they work out a history
// position.
int historySlot (int factor)
{
    switch (factor)
    {
        case 256: return 0;
        case 128: return 1;
        case 64:  return 2;
        case 32:  return 3;
        case 16:  return 4;
        case 8:   return 5;
        case 4:   return 6;
        case 2:   return 7;
        default:  return -1;
    }
}

// The returned reference stays valid because a kernel is never rebuilt. The factor has the same
// limits as in polyphase.
const std::vector<double>& kernel (int factor)
{
    static std::array<std::vector<double>, 9> kernels;
    static std::once_flag once[9];
    const int index = (int) std::log2 ((double) factor);
    std::call_once (once[index], [factor, index] { kernels[(size_t) index] = buildKernel (factor); });
    return kernels[(size_t) index];
}

// Here zi[m] is what earlier inputs still add to output m, and zf[j] is what the inputs so far
// will add to output n + j. With 3 taps and one sample, zf[0] = h[1] x[0] + zi[1] and zf[1] = h[2]
// x[0]. zi and zf may be the same array, since each zi entry is read before its place is written,
// but y must not overlay x, whose older samples are read again.
void filterColumn (const double* h, int taps, const double* x, int n, const double* zi, double* y, double* zf)
{
    const int stateLength = taps - 1;
    for (int m = 0; m < n; ++m)
    {
        double acc = 0.0;
        const int kMax = std::min (taps - 1, m);
        for (int k = 0; k <= kMax; ++k)
            acc += h[k] * x[m - k];
        if (m < stateLength)
            acc += zi[m];
        y[m] = acc;
    }

    for (int j = 0; j < stateLength; ++j)
    {
        double acc = 0.0;
        for (int k = j + 1; k < taps; ++k)
        {
            const int idx = n + j - k;
            if (idx >= 0 && idx < n)
                acc += h[k] * x[idx];
        }
        // A block shorter than the state does not use it up, so the remainder moves n places
        // forward.
        if (n + j < stateLength)
            acc += zi[n + j];
        zf[j] = acc;
    }
}
} // namespace TruePeak

namespace coder
{
namespace
{
constexpr int tapsPerPhase = 24;
constexpr int historyLength = loudnessMeter::truePeakHistoryPerColumn;

// Lays a column's history and its block side by side in the work block (non-finite samples
// count as silence, so they cannot stay in the history) and keeps the last 23 as new history.
const double* loadColumn (LoudnessMeterPluginStackData* work, double* history, const double* column, int n)
{
    auto& buffer = work->interpolationInput;
    buffer.resize ((size_t) (historyLength + n));
    std::copy (history, history + historyLength, buffer.begin());
    for (int i = 0; i < n; ++i)
        buffer[(size_t) (historyLength + i)] = std::isfinite (column[i]) ? column[i] : 0.0;
    // Taken from the joined buffer so that short blocks work too: 5 new samples keep the latest 18
    // old ones, and an empty block leaves the history as it was.
    std::copy (buffer.end() - historyLength, buffer.end(), history);
    return buffer.data();
}

template <int Factor>
void kernelFilter (const array<double, 2>& x, const double* zi, array<double, 2>& y, double* zf)
{
    const auto& h = TruePeak::kernel (Factor);
    const int taps = (int) h.size();
    const int n = x.size (0);
    y.set_size (n, 2);
    for (int c = 0; c < 2; ++c)
        TruePeak::filterColumn (h.data(), taps, x.data() + c * n, n, zi + c * (taps - 1),
                                y.data() + c * n, zf + c * (taps - 1));
}
} // namespace

// The state length per column follows from the factor: 191 values for 8, 95 for 4 and 47 for 2,
// with the second column's state behind the first's.
void d_filter (const array<double, 2>& x, const double* zi, array<double, 2>& y, double* zf) { kernelFilter<8> (x, zi, y, zf); }
void e_filter (const array<double, 2>& x, const double* zi, array<double, 2>& y, double* zf) { kernelFilter<4> (x, zi, y, zf); }
void f_filter (const array<double, 2>& x, const double* zi, array<double, 2>& y, double* zf) { kernelFilter<2> (x, zi, y, zf); }

void loudnessMeter::interpolateTruePeak (LoudnessMeterPluginStackData* work, const array<double, 2>& x, array<double, 2>& y)
{
    const int n = x.size (0);
    const int factor = TruePeak::oversamplingFactor (sampleRate);
    if (factor == 1)
    {
        // Without oversampling the samples pass through as they are, and no history is read or
        // written.
        y = x;
        return;
    }

    const int slot = TruePeak::historySlot (factor);
    const auto& table = TruePeak::polyphase (factor);
    const int m = n * factor;
    y.set_size (m, 2);
    work->phaseOutput.resize ((size_t) std::max (1, n));

    for (int c = 0; c < 2; ++c)
    {
        // Every factor has its own pair of histories: factor 4 is slot 6, so its second column
        // starts at (6 * 2 + 1) * 23 = 299.
        double* history = truePeakHistory + (slot * 2 + c) * historyLength;
        const double* buffer = loadColumn (work, history, x.data() + c * n, n);
        double* out = y.data() + c * m;
        TruePeak::interpolateColumn (table, buffer, n, work->phaseOutput.data(), [&] (int p, const double* phase)
        {
            // Phases arrive one after the other and are spread into time order: with factor 4,
            // phase 3 of input 2 lands at index 11.
            for (int i = 0; i < n; ++i)
                out[i * factor + p] = phase[i];
        });
    }
}

void loudnessMeter::computeTruePeak (LoudnessMeterPluginStackData* work, const array<double, 2>& x, array<double, 2>& result)
{
    const int n = x.size (0);
    if (n == 0)
    {
        // An empty block gives an empty result and leaves the history alone, so callers must check
        // the size before reading a value.
        result.set_size (0, 2);
        return;
    }

    const int factor = TruePeak::oversamplingFactor (sampleRate);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double peaks[2] = { nan, nan };

    if (factor == 1)
    {
        // The raw samples are used here, so an infinite one gives an infinite peak, whereas the
        // oversampled path counts it as silence.
        for (int c = 0; c < 2; ++c)
            peaks[c] = TruePeak::peakMagnitude (x.data() + c * n, n, nan);
    }
    else
    {
        // The same values as interpolateTruePeak, without laying them out in time order.
        const int slot = TruePeak::historySlot (factor);
        const auto& table = TruePeak::polyphase (factor);
        work->phaseOutput.resize ((size_t) n);

        for (int c = 0; c < 2; ++c)
        {
            double* history = truePeakHistory + (slot * 2 + c) * historyLength;
            const double* buffer = loadColumn (work, history, x.data() + c * n, n);
            double peak = nan;
            TruePeak::interpolateColumn (table, buffer, n, work->phaseOutput.data(), [&] (int, const double* phase)
            {
                // The peak is carried from phase to phase, so it ends as the largest over all of
                // them.
                peak = TruePeak::peakMagnitude (phase, n, peak);
            });
            peaks[c] = peak;
        }
    }

    // A peak of 1 gives 0 dB, 0.5 about -6.02 dB, and pure silence minus infinity.
    const double p1 = 20.0 * std::log10 (peaks[0]);
    const double p2 = 20.0 * std::log10 (peaks[1]);
    result.set_size (1, 1);
    // Comparisons with NaN are false, so a column without a valid sample gives way to the other;
    // the result is NaN only when both are.
    result[0] = (p2 > p1 || std::isnan (p1)) ? p2 : p1;
}
} // namespace coder
