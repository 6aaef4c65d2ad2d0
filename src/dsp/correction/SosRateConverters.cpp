/*
 * Raises and lowers the sample rate of two-channel blocks by 4 or 2 with FIR filters. The
 * prototype taps are computed or unfolded once, during static initialisation; a set-up function
 * then deals them into phase rows for an interpolator or scales them for a decimator, and the
 * converter functions run blocks through that state. Set-up has to come before the first block,
 * because factor, lengths and taps are all read from the converter. Input history, and in a
 * decimator the phase, carry over between calls, so a stream's blocks must arrive in order and
 * each stream needs its own converter.
 */
#include "dsp/correction/SosRateConverters.h"

#include <algorithm>
#include <cmath>

#include "dsp/correction/SosDesign.h"

namespace
{
// Kaiser-windowed sinc Nyquist lowpass for interpolation by L: centre tap 1, zeros at every
// non-zero multiple of L from the centre, DC gain L. The betas put the stopband near
// -130 dB and match the fourth-band prototypes' passband to 1e-7.
template <std::size_t N>
std::array<double, N> kaiserSinc (int factor, double beta)
{
    std::array<double, N> h {};
    const double centre = (N - 1) / 2.0;
    const double i0Beta = gensosmagv2_besselI0 (beta);
    constexpr double pi = 3.141592653589793;
    for (int i = 0; i < (int) N; ++i)
    {
        const double offset = i - centre;
        // r runs from -1 at the first tap to 1 at the last, where the window has fallen to 1 /
        // I0(beta). The clamp below keeps the square root's argument from going negative.
        const double r = offset / centre;
        const double window = gensosmagv2_besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / i0Beta;
        const double x = offset / factor;
        // The centre tap needs its own case, since the formula would divide zero by zero there.
        const double sinc = offset == 0.0 ? 1.0 : std::sin (pi * x) / (pi * x);
        // Exact zeros where the sinc crosses zero, instead of rounding residue.
        const bool zeroTap = offset != 0.0 && std::fmod (std::abs (offset), (double) factor) == 0.0;
        // With 141 taps and factor 4 the centre is index 70, so 66, 74 and every further fourth
        // tap are exactly 0.
        h[(size_t) i] = zeroTap ? 0.0 : sinc * window;
    }
    return h;
}

// Half-band prototypes for x2, listed in full from the centre outwards (odd offsets 1 ... 13;
// the even offsets are 0).
std::array<double, sosprocv2_x2TapCount> halfBand (const double (&odd)[7])
{
    std::array<double, sosprocv2_x2TapCount> h {};
    constexpr int centre = 13;
    h[centre] = 1.0;
    for (int i = 0; i < 7; ++i)
    {
        // i = 0 fills indices 14 and 12, i = 6 fills 26 and 0, so the array ends exactly at the
        // last listed offset.
        h[(size_t) (centre + 2 * i + 1)] = odd[i];
        h[(size_t) (centre - 2 * i - 1)] = odd[i];
    }
    return h;
}

// In both tables the seven values sum to about 0.5; with their mirror images and the centre tap of
// 1 the filter sums to about 2, the gain that interpolation by 2 needs.
constexpr double halfBandC[7] = { 0.6195269373015045, -0.16576999106231396, 0.06336723674321747,
                                  -0.022296848096467724, 0.006278933997033987,
                                  -0.0012325674316535713, 0.0001263925202323805 };
constexpr double halfBandD[7] = { 0.6204462329630793, -0.16800895007760103, 0.06580019015211727,
                                  -0.02403635980299619, 0.007131127926012242,
                                  -0.0015005060001583785, 0.00016860524023084948 };

void interpolate (sosprocv2_Interpolator& c, const double* in, int n, double* out) noexcept
{
    const int factor = c.factor;
    const int rows = c.rowLength;
    // At x4 this is 35 samples, and ext below has room for those plus 512, so n must not exceed
    // 512.
    const int keep = rows - 1;
    const int outRows = factor * n;

    for (int ch = 0; ch < 2; ++ch)
    {
        // History followed by the block, so x[k - t] is ext[keep + k - t].
        double ext[sosprocv2_x4RowLength - 1 + 512];
        auto& history = c.history[(size_t) ch];
        std::copy (history.begin(), history.begin() + keep, ext);
        std::copy (in + ch * n, in + ch * n + n, ext + keep);

        double* column = out + ch * outRows;
        for (int k = 0; k < n; ++k)
        {
            const double* newest = ext + keep + k;
            // One accumulator per phase: independent sums keep the multiply-adds flowing.
            double sum[4] = { 0.0, 0.0, 0.0, 0.0 };
            for (int t = 0; t < rows; ++t)
            {
                const double x = newest[-t];
                for (int p = 0; p < factor; ++p)
                    sum[p] += c.table[(size_t) (p * rows + t)] * x;
            }
            // Phase p lands at row factor * k + p. At x4 the centre tap 70 is 4 * 17 + 2, so phase
            // 2 has a single non-zero tap and returns x[k - 17] unchanged.
            for (int p = 0; p < factor; ++p)
                column[factor * k + p] = sum[p];
        }

        // Copying from ext instead of in also covers blocks shorter than the history: with keep =
        // 35 and n = 16, 19 older samples stay in front of the 16 new ones.
        std::copy (ext + n, ext + n + keep, history.begin());
    }
}

int decimate (sosprocv2_Decimator& c, const double* in, int n, double* out, int outStride) noexcept
{
    const int taps = c.tapCount;
    const int keep = taps - 1;
    int written = 0;

    for (int ch = 0; ch < 2; ++ch)
    {
        // Room for 144 + 2,048 values: the history plus a 512-frame block after interpolation by
        // 4. A larger n would need a larger buffer.
        double ext[sosprocv2_maxTableLength + 4 * 512];
        auto& history = c.history[(size_t) ch];
        std::copy (history.begin(), history.begin() + keep, ext);
        std::copy (in + ch * n, in + ch * n + n, ext + keep);

        int phase = c.phase[(size_t) ch];
        int count = 0;
        double* column = out + ch * outStride;
        for (int j = 0; j < n; ++j)
        {
            // The filter runs only for samples that are kept. With factor 4 and n = 6 from phase
            // 0, rows come from j = 0 and 4 and the phase ends at 2; the next 6 samples give one
            // row, at j = 2.
            if (phase == 0)
            {
                const double* newest = ext + keep + j;
                // Four partial sums rather than one long dependent chain.
                double sum[4] = { 0.0, 0.0, 0.0, 0.0 };
                int t = 0;
                // 141 taps make 35 groups of four and leave one for the loop below; 27 taps make 6
                // groups and leave three.
                for (; t + 4 <= taps; t += 4)
                    for (int q = 0; q < 4; ++q)
                        sum[q] += c.taps[(size_t) (t + q)] * newest[-(t + q)];
                for (; t < taps; ++t)
                    sum[0] += c.taps[(size_t) t] * newest[-t];
                column[count++] = (sum[0] + sum[1]) + (sum[2] + sum[3]);
            }
            phase = (phase + 1) % c.factor;
        }
        c.phase[(size_t) ch] = phase;
        // Both channels start at phase 0 and advance by the same n, so their counts agree and the
        // last one serves for both.
        written = count;

        std::copy (ext + n, ext + n + keep, history.begin());
    }
    return written;
}
} // namespace

// These arrays are filled by function calls at start-up, so static initialisers in other source
// files must not rely on their contents.
const std::array<double, sosprocv2_x4TapCount> sosprocv2_prototypeA = kaiserSinc<sosprocv2_x4TapCount> (4, 12.5997);
const std::array<double, sosprocv2_x4TapCount> sosprocv2_prototypeB = kaiserSinc<sosprocv2_x4TapCount> (4, 12.60753);
const std::array<double, sosprocv2_x2TapCount> sosprocv2_prototypeC = halfBand (halfBandC);
const std::array<double, sosprocv2_x2TapCount> sosprocv2_prototypeD = halfBand (halfBandD);

void sosprocv2_setupInterpolator (sosprocv2_Interpolator& c, const double* prototype, int tapCount, int factor) noexcept
{
    c.factor = factor;
    // Rounded up so that the last taps get a place: 141 taps by 4 give 36 per row, 27 by 2 give
    // 14.
    c.rowLength = (tapCount + factor - 1) / factor;
    c.table.fill (0.0);
    for (int p = 0; p < factor; ++p)
        for (int t = 0; t < c.rowLength; ++t)
        {
            // Row p takes every factor-th tap starting at p. At x4 the last column asks for taps
            // 140 to 143, of which only 140 exists; the rest become 0.
            const int tap = p + factor * t;
            c.table[(size_t) (p * c.rowLength + t)] = tap < tapCount ? prototype[tap] : 0.0;
        }
    // The number of history samples in use depends on rowLength, so samples kept under another
    // table must not survive a new set-up.
    sosprocv2_clearInterpolator (c);
    c.isInitialized = true;
}

void sosprocv2_setupDecimator (sosprocv2_Decimator& c, const double* prototype, int tapCount, int factor) noexcept
{
    c.factor = factor;
    c.tapCount = tapCount;
    c.taps.fill (0.0);
    for (int t = 0; t < tapCount; ++t)
        c.taps[(size_t) t] = prototype[t] / factor;
    sosprocv2_clearDecimator (c);
    c.isInitialized = true;
}

void sosprocv2_clearInterpolator (sosprocv2_Interpolator& c) noexcept
{
    for (auto& h : c.history)
        h.fill (0.0);
}

void sosprocv2_clearDecimator (sosprocv2_Decimator& c) noexcept
{
    for (auto& h : c.history)
        h.fill (0.0);
    // With the phase at 0 the very next input sample produces an output row.
    c.phase = { 0, 0 };
}

// The ratio comes from the converter's factor, not from which of the two interpolation functions
// is called; out must have room for factor * n rows per channel and must not overlap in.
void sosprocv2_SampleRateConverter_s (sosprocv2_Interpolator& c, const double* in, int n, double* out) noexcept
{
    interpolate (c, in, n, out);
}

void sosprocv2_b_SampleRateConverter (sosprocv2_Interpolator& c, const double* in, int n, double* out) noexcept
{
    interpolate (c, in, n, out);
}

int sosprocv2_c_SampleRateConverter (sosprocv2_Decimator& c, const double* in, int n, double* out, int outStride) noexcept
{
    return decimate (c, in, n, out, outStride);
}

// As with interpolation, the set-up factor alone decides the ratio. outStride must be at least the
// number of rows written, or the right column would overwrite the left.
int sosprocv2_d_SampleRateConverter (sosprocv2_Decimator& c, const double* in, int n, double* out, int outStride) noexcept
{
    return decimate (c, in, n, out, outStride);
}
