#include "dsp/correction/HcProcess.h"

#include <algorithm>
#include <cmath>

#include "dsp/correction/SosRateRule.h"

namespace
{
constexpr int sections = ZARO_PostDSPEQ::sosSectionCount;

void markConvertersReleased (hc_process_v2State& s) noexcept
{
    for (auto* c : { &s.up4From441, &s.up4From48, &s.up2From882, &s.up2From96 })
        c->isInitialized = false;
    for (auto* c : { &s.down4From441, &s.down4From48, &s.down2From882, &s.down2From96 })
        c->isInitialized = false;
}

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
} // namespace

void hc_process_v2_initialize (hc_process_v2State& state) noexcept
{
    restartFromSilence (state);
}

void hc_process_v2_terminate (hc_process_v2State& state) noexcept
{
    markConvertersReleased (state);
    state.initialised = false;
}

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

        const int rows = plan.factor * n;
        double* u = state.raised.data();
        if (plan.factor == 4)
            sosprocv2_SampleRateConverter_s (*pair.up, x, n, u);
        else
            sosprocv2_b_SampleRateConverter (*pair.up, x, n, u);

        sosprocv2_b_SystemCore_step (state.leftState.data(), u, rows, leftNumerator, leftDenominator, u);
        sosprocv2_b_SystemCore_step (state.rightState.data(), u + rows, rows, rightNumerator, rightDenominator, u + rows);

        if (plan.factor == 4)
            sosprocv2_c_SampleRateConverter (*pair.down, u, rows, y, n);
        else
            sosprocv2_d_SampleRateConverter (*pair.down, u, rows, y, n);
    }
    else
    {
        sosprocv2_b_SystemCore_step (state.leftState.data(), x, n, leftNumerator, leftDenominator, y);
        sosprocv2_b_SystemCore_step (state.rightState.data(), x + n, n, rightNumerator, rightDenominator, y + n);
    }

    if (! allFinite (y, 2 * n))
    {
        std::fill (y, y + 2 * n, 0.0);
        restartFromSilence (state);
    }
}
