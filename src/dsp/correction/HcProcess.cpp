/*
 * Filters stereo chunks through a cascade of second-order sections, either at the given rate or at
 * a raised one. A run checks its input, asks the rate rule for a plan, then raises, filters and
 * lowers the signal, or filters it directly when no converter applies. Converter histories and
 * section states live in the caller's record and carry over from chunk to chunk, so chunks must
 * arrive in signal order. A change of rate or mode, or a non-finite value, drops that memory.
 */
#include "dsp/correction/HcProcess.h"

#include <algorithm>
#include <cmath>

#include "dsp/correction/SosRateRule.h"

namespace
{
constexpr int sections = ZARO_PostDSPEQ::sosSectionCount;

// With the flag down, the next run that needs a converter sets it up again before using it.
void markConvertersReleased (hc_process_v2State& s) noexcept
{
    for (auto* c : { &s.up4From441, &s.up4From48, &s.up2From882, &s.up2From96 })
        c->isInitialized = false;
    for (auto* c : { &s.down4From441, &s.down4From48, &s.down2From882, &s.down2From96 })
        c->isInitialized = false;
}

// Converters that have not been set up are skipped; they get their setup when a run first needs
// them.
void clearConvertersInUse (hc_process_v2State& s) noexcept
{
    for (auto* c : { &s.up4From441, &s.up4From48, &s.up2From882, &s.up2From96 })
        if (c->isInitialized)
            sosprocv2_clearInterpolator (*c);
    for (auto* c : { &s.down4From441, &s.down4From48, &s.down2From882, &s.down2From96 })
        if (c->isInitialized)
            sosprocv2_clearDecimator (*c);
}

void clearSectionStates (hc_process_v2State& s) noexcept
{
    s.leftState.fill (0.0);
    s.rightState.fill (0.0);
}

// Drops everything the record holds so that the next run starts from silence.
void restartFromSilence (hc_process_v2State& s) noexcept
{
    markConvertersReleased (s);
    clearSectionStates (s);
    s.initialised = false;
    s.lastSampleRate = -1.0;
    s.lastOversample = -1.0;
}

bool allFinite (const double* v, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        if (! std::isfinite (v[i]))
            return false;
    return true;
}

// Matching up and down converters with the filter prototype they share. The pointers refer to the
// run record and to constant tables and own nothing; a null up pointer means no conversion.
struct ConverterPair
{
    sosprocv2_Interpolator* up = nullptr;
    sosprocv2_Decimator* down = nullptr;
    const double* prototype = nullptr;
    int tapCount = 0;
};

ConverterPair pairFor (hc_process_v2State& s, ZARO_PostDSPEQ::SosConverterFamily family) noexcept
{
    using F = ZARO_PostDSPEQ::SosConverterFamily;
    switch (family)
    {
        case F::up4From441: return { &s.up4From441, &s.down4From441, sosprocv2_prototypeA.data(), sosprocv2_x4TapCount };
        case F::up4From48:  return { &s.up4From48, &s.down4From48, sosprocv2_prototypeB.data(), sosprocv2_x4TapCount };
        case F::up2From882: return { &s.up2From882, &s.down2From882, sosprocv2_prototypeC.data(), sosprocv2_x2TapCount };
        case F::up2From96:  return { &s.up2From96, &s.down2From96, sosprocv2_prototypeD.data(), sosprocv2_x2TapCount };
        case F::none:       break;
    }
    return {};
}
// Both channels' cascades in one pass: the same arithmetic per channel as
// sosprocv2_b_SystemCore_step, with the two independent recursions interleaved so that one
// fills the other's arithmetic latency.
void cascadeStereo (hc_process_v2State& state, const double* inLeft, const double* inRight, int n,
                    const double* lb, const double* la, const double* rb, const double* ra,
                    double* outLeft, double* outRight) noexcept
{
    // The sections work in place on the output, so the input is copied there first unless both are
    // the same column. Input and output must be either identical or separate, since a partial
    // overlap could overwrite samples before they are read.
    if (inLeft != outLeft)
        std::copy (inLeft, inLeft + n, outLeft);
    if (inRight != outRight)
        std::copy (inRight, inRight + n, outRight);

    for (int s = 0; s < sections; ++s)
    {
        // Coefficients lie column by column, so the three of one section are 31 apart: section 2
        // reads elements 2, 33 and 64. Element s of the denominator is a0, taken as 1 and not
        // read.
        const double lb0 = lb[s], lb1 = lb[s + sections], lb2 = lb[s + 2 * sections];
        const double la1 = la[s + sections], la2 = la[s + 2 * sections];
        const double rb0 = rb[s], rb1 = rb[s + sections], rb2 = rb[s + 2 * sections];
        const double ra1 = ra[s + sections], ra2 = ra[s + 2 * sections];
        double l1 = state.leftState[(size_t) (2 * s)], l2 = state.leftState[(size_t) (2 * s + 1)];
        double r1 = state.rightState[(size_t) (2 * s)], r2 = state.rightState[(size_t) (2 * s + 1)];

        for (int i = 0; i < n; ++i)
        {
            const double xl = outLeft[i];
            const double xr = outRight[i];
            const double yl = lb0 * xl + l1;
            const double yr = rb0 * xr + r1;
            // The first state must be renewed before the second, because it needs the second one's
            // value from the previous sample.
            l1 = lb1 * xl + l2 - la1 * yl;
            r1 = rb1 * xr + r2 - ra1 * yr;
            l2 = lb2 * xl - la2 * yl;
            r2 = rb2 * xr - ra2 * yr;
            outLeft[i] = yl;
            outRight[i] = yr;
        }

        // Written back so that the next chunk continues where this one ended.
        state.leftState[(size_t) (2 * s)] = l1;
        state.leftState[(size_t) (2 * s + 1)] = l2;
        state.rightState[(size_t) (2 * s)] = r1;
        state.rightState[(size_t) (2 * s + 1)] = r2;
    }
}
} // namespace

void hc_process_v2_initialize (hc_process_v2State& state) noexcept
{
    restartFromSilence (state);
}

// Section states and the remembered rate stay as they are; the next run sees the lowered mark and
// clears the sections itself.
void hc_process_v2_terminate (hc_process_v2State& state) noexcept
{
    markConvertersReleased (state);
    state.initialised = false;
}

// The section state needs 62 doubles, zeroed by the caller before a fresh signal.
void sosprocv2_b_SystemCore_step (double* sectionState,
                                  const double* in,
                                  int n,
                                  const double* numerator,
                                  const double* denominator,
                                  double* out) noexcept
{
    if (in != out)
        std::copy (in, in + n, out);

    // Section by section over the whole column: the same arithmetic as sample by sample,
    // with the coefficients held in registers.
    for (int s = 0; s < sections; ++s)
    {
        const double b0 = numerator[s], b1 = numerator[s + sections], b2 = numerator[s + 2 * sections];
        const double a1 = denominator[s + sections], a2 = denominator[s + 2 * sections];
        double s1 = sectionState[2 * s];
        double s2 = sectionState[2 * s + 1];

        for (int i = 0; i < n; ++i)
        {
            const double x = out[i];
            const double y = b0 * x + s1;
            // With b0 = 0.5, b1 = 0.25, a1 = -0.5 and the rest 0, an input of 1 gives y = 0.5 and
            // s1 = 0.25 + 0.25 = 0.5, so a following 0 still yields 0.5.
            s1 = b1 * x + s2 - a1 * y;
            s2 = b2 * x - a2 * y;
            out[i] = y;
        }

        sectionState[2 * s] = s1;
        sectionState[2 * s + 1] = s2;
    }
}

void hc_process_v2 (hc_process_v2State& state,
                    const double* x,
                    int n,
                    double sampleRate,
                    double oversample,
                    const double* leftNumerator,
                    const double* leftDenominator,
                    const double* rightNumerator,
                    const double* rightDenominator,
                    double* y) noexcept
{
    if (n < 1)
        return;
    // A longer chunk would overrun the work area at factor 4. It is answered with silence, and the
    // record is left alone.
    if (n > ZARO_PostDSPEQ::sosMaxChunkFrames)
    {
        std::fill (y, y + 2 * n, 0.0);
        return;
    }

    const double mode = std::round (oversample);

    if (! state.initialised)
    {
        markConvertersReleased (state);
        clearSectionStates (state);
        state.initialised = true;
    }

    // Exact comparison: NaN never matches, so it always restarts.
    if (! (sampleRate == state.lastSampleRate) || ! (mode == state.lastOversample))
    {
        // Memory gathered at the old rate would otherwise ring into the first samples at the new
        // one.
        clearConvertersInUse (state);
        clearSectionStates (state);
        state.lastSampleRate = sampleRate;
        state.lastOversample = mode;
    }

    // Non-finite input would stay in the histories and section states for good.
    if (! allFinite (x, 2 * n))
    {
        std::fill (y, y + 2 * n, 0.0);
        restartFromSilence (state);
        return;
    }

    const auto plan = ZARO_PostDSPEQ::sosRatePlan (sampleRate, mode);
    const auto pair = pairFor (state, plan.family);

    if (pair.up != nullptr)
    {
        if (! pair.up->isInitialized)
            sosprocv2_setupInterpolator (*pair.up, pair.prototype, pair.tapCount, plan.factor);
        if (! pair.down->isInitialized)
            sosprocv2_setupDecimator (*pair.down, pair.prototype, pair.tapCount, plan.factor);

        // The columns are packed by the actual row count: 128 frames at factor 4 give 512 rows,
        // left at 0 to 511 and right at 512 to 1023. A full chunk of 512 frames uses all 4096
        // elements.
        const int rows = plan.factor * n;
        double* u = state.raised.data();
        if (plan.factor == 4)
            sosprocv2_SampleRateConverter_s (*pair.up, x, n, u);
        else
            sosprocv2_b_SampleRateConverter (*pair.up, x, n, u);

        // The sections run at the raised rate here, so the coefficients must have been designed
        // for that rate, not for the rate of x.
        cascadeStereo (state, u, u + rows, rows, leftNumerator, leftDenominator,
                       rightNumerator, rightDenominator, u, u + rows);

        if (plan.factor == 4)
            sosprocv2_c_SampleRateConverter (*pair.down, u, rows, y, n);
        else
            sosprocv2_d_SampleRateConverter (*pair.down, u, rows, y, n);
    }
    else
    {
        cascadeStereo (state, x, x + n, n, leftNumerator, leftDenominator,
                       rightNumerator, rightDenominator, y, y + n);
    }

    // Finite input can still overflow in the recursion or meet non-finite coefficients. Without
    // the restart, a NaN would keep feeding back through the section states in later chunks.
    if (! allFinite (y, 2 * n))
    {
        std::fill (y, y + 2 * n, 0.0);
        restartFromSilence (state);
    }
}
