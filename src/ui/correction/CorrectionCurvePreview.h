#pragma once

#include <vector>

// The numbers behind the correction graph's two views; no drawing here.
namespace CorrectionCurvePreview
{
/** Bins of the target preview: 0 .. 20,000 Hz in 8,192 equal steps. */
constexpr int targetBinCount = 8193;
constexpr float targetBinSpacingHz = 20000.0f / 8192.0f;

/** Resamples a curve onto the target preview's bins, linear in dB along a logarithmic
    frequency axis and held flat beyond its ends. False (outputs empty) when the curve has
    fewer than 2 points or its vectors differ in length. */
bool resampleForTarget (const std::vector<float>& frequencies,
                        const std::vector<float>& leftDb,
                        const std::vector<float>& rightDb,
                        std::vector<float>& binFrequencies,
                        std::vector<float>& binLeftDb,
                        std::vector<float>& binRightDb);

/** Magnitude response in dB (floor -200 dB) of an impulse response, from 0 Hz to Nyquist,
    on an FFT of at least 2,048 points. Empty outputs when the response is empty or the
    rate is not above 0. */
void computeIRFrequencyResponse (const std::vector<float>& impulseResponse,
                                 float sampleRate,
                                 std::vector<float>& frequencies,
                                 std::vector<float>& levelsDb);
} // namespace CorrectionCurvePreview
