/*
 * Computes the curves for the two graph views and fills the caller's vectors, keeping no state
 * between calls. The target path looks up every fixed bin with an interpolating helper, while the
 * filter path pads an impulse response and takes the level of each FFT bin. Both clear their
 * outputs before checking the input, so a refused input leaves them empty, and an output must not
 * be the same vector as an input.
 */
#include "ui/correction/CorrectionCurvePreview.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace CorrectionCurvePreview
{
namespace
{
// Needs freqs non-empty and ascending, because the search below is binary. With 100 Hz at 0 dB and
// 1,000 Hz at 10 dB, 316 Hz lies halfway on the logarithmic axis and gives about 5 dB.
float levelAt (float f, const std::vector<float>& freqs, const std::vector<float>& levels)
{
    if (f <= freqs.front())
        return levels.front();
    if (f >= freqs.back())
        return levels.back();

    // The two end checks above leave f strictly inside the range, so hi is at least 1 and lo
    // cannot wrap below 0.
    const auto hi = (size_t) (std::lower_bound (freqs.begin(), freqs.end(), f) - freqs.begin());
    const auto lo = hi - 1;

    const float logF = std::log10 (std::max (f, 1.0f));
    const float logLo = std::log10 (std::max (freqs[lo], 1.0f));
    const float logHi = std::log10 (std::max (freqs[hi], 1.0f));
    // The small term avoids a division by zero when both neighbours are clamped to 1 Hz; t is then
    // 0 and the lower level is used.
    const float t = (logF - logLo) / (logHi - logLo + 1e-12f);

    return levels[lo] + (levels[hi] - levels[lo]) * t;
}
} // namespace

bool resampleForTarget (const std::vector<float>& frequencies,
                        const std::vector<float>& leftDb,
                        const std::vector<float>& rightDb,
                        std::vector<float>& binFrequencies,
                        std::vector<float>& binLeftDb,
                        std::vector<float>& binRightDb)
{
    binFrequencies.clear();
    binLeftDb.clear();
    binRightDb.clear();

    if (frequencies.size() < 2 || leftDb.size() != frequencies.size() || rightDb.size() != frequencies.size())
        return false;

    binFrequencies.resize (targetBinCount);
    binLeftDb.resize (targetBinCount);
    binRightDb.resize (targetBinCount);

    for (int i = 0; i < targetBinCount; ++i)
    {
        const float f = (float) i * targetBinSpacingHz;
        binFrequencies[(size_t) i] = f;
        binLeftDb[(size_t) i] = levelAt (f, frequencies, leftDb);
        binRightDb[(size_t) i] = levelAt (f, frequencies, rightDb);
    }

    return true;
}

void computeIRFrequencyResponse (const std::vector<float>& impulseResponse,
                                 float sampleRate,
                                 std::vector<float>& frequencies,
                                 std::vector<float>& levelsDb)
{
    frequencies.clear();
    levelsDb.clear();

    // Written as a negated comparison so that a NaN rate is refused too.
    if (! (sampleRate > 0.0f) || impulseResponse.empty())
        return;

    // Finds the first power of two that holds the response, keeping size equal to 2 to the power
    // of order: 3,000 samples give 4,096 and order 12.
    size_t size = 1;
    int order = 0;
    while (size < impulseResponse.size())
    {
        size <<= 1;
        ++order;
    }

    if (size <= 2048)
    {
        size = 2048;
        order = 11;
    }

    // The FFTW-backed transform must not run in place: separate input and output buffers.
    std::vector<juce::dsp::Complex<float>> input (size), output (size);
    // Elements past the end of the response keep their zero value, which pads it to the FFT size.
    for (size_t i = 0; i < impulseResponse.size(); ++i)
        input[i] = { impulseResponse[i], 0.0f };

    juce::dsp::FFT fft (order);
    fft.perform (input.data(), output.data(), false);

    // The input is real, so the upper half of the spectrum mirrors the lower; 2,048 points give
    // 1,025 useful bins.
    const size_t bins = size / 2 + 1;
    frequencies.resize (bins);
    levelsDb.resize (bins);

    for (size_t k = 0; k < bins; ++k)
    {
        frequencies[k] = (float) k * sampleRate / (float) size;
        levelsDb[k] = 20.0f * std::log10 (std::max (std::abs (output[k]), 1e-10f));
    }
}
} // namespace CorrectionCurvePreview
