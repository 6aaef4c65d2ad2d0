/*
 * Runs the section cascade over float audio by copying each chunk to double, calling hc_process_v2
 * on it and writing the result back in place. Filter history lives in the record and carries over
 * from chunk to chunk and call to call, until a reset or a non-finite result discards it.
 * initialisedMark gates the run: after a release it stays false and further runs do nothing until
 * a reset sets it again.
 */
#include "dsp/correction/SosCascadeRun.h"

#include <algorithm>
#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>

namespace ZARO_PostDSPEQ
{
namespace
{
// Terminates first, then overwrites the bookkeeping fields. A stored rate of -1 equals no real
// sample rate, so the old settings cannot pass for current ones.
void markForFreshStart (hc_process_v2State& record) noexcept
{
    hc_process_v2_terminate (record);
    record.initialised = false;
    record.lastSampleRate = -1.0;
    record.lastOversample = -1.0;
}
} // namespace

void sosCascadeReset (SosCascadeRunState& state) noexcept
{
    // The exchange clears the mark and reports its old value in one step, so the mark reads false
    // while the record is being rebuilt.
    if (state.initialisedMark.exchange (false))
        hc_process_v2_terminate (state.record);
    markForFreshStart (state.record);
    state.initialisedMark.store (true);
}

void sosCascadeRelease (SosCascadeRunState& state) noexcept
{
    if (state.initialisedMark.exchange (false))
        hc_process_v2_terminate (state.record);
}

void sosCascadeRun (SosCascadeRunState& state,
                    float* const* channels,
                    int numChannels,
                    int numSamples,
                    double sampleRate,
                    int oversampleMode,
                    const SosCoefficients& leftNumerator,
                    const SosCoefficients& leftDenominator,
                    const SosCoefficients& rightNumerator,
                    const SosCoefficients& rightDenominator) noexcept
{
    // Returning here leaves the channels as they were, so the input passes through unfiltered.
    if (numChannels < 1 || numSamples < 1 || ! state.initialisedMark.load())
        return;

    float* left = channels[0];
    float* right = numChannels > 1 ? channels[1] : nullptr;
    const float* rightSource = right != nullptr ? right : left;

    // With 512-frame chunks, 1,200 frames are handled as 512, 512 and 176.
    for (int start = 0; start < numSamples; start += sosMaxChunkFrames)
    {
        const int n = std::min (sosMaxChunkFrames, numSamples - start);
        double* in = state.chunkIn.data();
        double* out = state.chunkOut.data();

        for (int i = 0; i < n; ++i)
        {
            in[i] = left[start + i];
            // The right half starts at n, not at a fixed offset: in a 176-frame chunk it occupies
            // 176 to 351. The output is laid out the same way.
            in[n + i] = rightSource[start + i];
        }

        hc_process_v2 (state.record, in, n, sampleRate, static_cast<double> (oversampleMode),
                       leftNumerator.data(), leftDenominator.data(),
                       rightNumerator.data(), rightDenominator.data(), out);

        bool finite = true;
        for (int i = 0; i < n; ++i)
        {
            // Tested after the cast, because a finite double such as 1e300 becomes infinite as a
            // float.
            const auto l = static_cast<float> (out[i]);
            left[start + i] = l;
            finite = finite && std::isfinite (l);
            if (right != nullptr)
            {
                const auto r = static_cast<float> (out[n + i]);
                right[start + i] = r;
                finite = finite && std::isfinite (r);
            }
        }

        // Overflow on the way back to single precision: silence the chunk, start afresh.
        if (! finite)
        {
            std::fill (left + start, left + start + n, 0.0f);
            if (right != nullptr)
                std::fill (right + start, right + start + n, 0.0f);
            // initialisedMark stays true, so the next chunk of this same call is filtered again,
            // from silence.
            markForFreshStart (state.record);
        }
    }
}

void sosCascadeRun (SosCascadeRunState& state,
                    juce::AudioBuffer<float>& buffer,
                    double sampleRate,
                    int oversampleMode,
                    const SosCoefficients& leftNumerator,
                    const SosCoefficients& leftDenominator,
                    const SosCoefficients& rightNumerator,
                    const SosCoefficients& rightDenominator) noexcept
{
    sosCascadeRun (state, buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples(),
                   sampleRate, oversampleMode, leftNumerator, leftDenominator, rightNumerator, rightDenominator);
}
} // namespace ZARO_PostDSPEQ
