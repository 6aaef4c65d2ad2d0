/*
 * Compares the spectra of one input period and one output period, per channel. Because both hold
 * exactly one period of a settled signal, their bins line up and no window is needed. Power summed
 * over narrow bands gives the levels, and the bin-by-bin ratio, transformed back, gives the delay.
 */
#include "support/TransferMeasurement.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>

namespace mendora::test
{
namespace
{
std::vector<std::complex<float>> spectrum (const float* samples, int order)
{
    const auto size = (size_t) 1 << order;
    std::vector<std::complex<float>> in (size), out (size);

    for (size_t i = 0; i < size; ++i)
        in[i] = samples[i];

    // Out of place: FFTW's plans need separate buffers.
    juce::dsp::FFT (order).perform (in.data(), out.data(), false);
    return out;
}

/** Peak of the impulse response from the exact ratio of two periodic spectra. */
int impulseResponsePeak (const std::vector<std::complex<float>>& x, const std::vector<std::complex<float>>& y, int order)
{
    const auto size = x.size();
    std::vector<std::complex<float>> h (size), t (size);

    // Each bin of x needs energy: a single empty one gives an infinite or undefined ratio, which
    // spreads over the whole inverse transform.
    for (size_t k = 0; k < size; ++k)
        h[k] = y[k] / x[k];

    juce::dsp::FFT (order).perform (h.data(), t.data(), true);
    size_t peakAt = 0;

    // The response is circular, so a delay of a period or more wraps round: with 1024 samples,
    // 1030 reads as 6. Of equal peaks the earliest wins.
    for (size_t i = 0; i < size; ++i)
        if (std::abs (t[i].real()) > std::abs (t[peakAt].real()))
            peakAt = i;

    return (int) peakAt;
}
} // namespace

TransferMeasurement measureTransfer (const std::vector<float>& onePeriod, const float* const steadyOutput[2],
                                     int periodOrder, double sampleRate, double lowestHz, double highestHz)
{
    const auto period = 1 << periodOrder;
    jassert ((int) onePeriod.size() == period);

    TransferMeasurement m;

    for (double centre = lowestHz; centre <= highestHz; centre *= std::pow (2.0, 1.0 / 12.0))
        m.centresHz.push_back (centre);

    const auto x = spectrum (onePeriod.data(), periodOrder);

    for (int c = 0; c < 2; ++c)
    {
        const auto y = spectrum (steadyOutput[c], periodOrder);

        for (const auto centre : m.centresHz)
        {
            // The edges lie 1/48 octave either side of the centre, rounded inwards to whole bins.
            // With 65536 samples at 48 kHz, 1000 Hz covers bins 1346 to 1385, but 30 Hz just bin
            // 41. The period must be long enough for the lowest band to hold a bin, or the level
            // becomes 0/0.
            const auto lo = (int) std::ceil (centre * std::pow (2.0, -1.0 / 48.0) * period / sampleRate);
            const auto hi = (int) std::floor (centre * std::pow (2.0, 1.0 / 48.0) * period / sampleRate);
            double py = 0, px = 0;

            for (int k = lo; k <= hi; ++k)
            {
                py += std::norm (y[(size_t) k]);
                px += std::norm (x[(size_t) k]);
            }

            m.levelDb[c].push_back (10.0 * std::log10 (py / px));
        }

        if (c == 0)
            m.delaySamples = impulseResponsePeak (x, y, periodOrder);
    }

    return m;
}
} // namespace mendora::test
