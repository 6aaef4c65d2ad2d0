/*
 * Measures stereo blocks by passing them, as doubles, to a loudness routine that keeps its history
 * in one state record, and remembers the last finite result. prepare() and release() change that
 * record directly, while reset() only raises a flag that processSamples takes down before
 * measuring. The record is therefore never restarted under a running measurement, provided
 * prepare() and release() stay out of its way.
 */
#include "dsp/loudness/MomentaryLoudnessMeter.h"

#include <algorithm>
#include <cmath>

namespace ZARO_LoudnessMomentary
{
MomentaryLoudnessMeter::MomentaryLoudnessMeter() = default;

void MomentaryLoudnessMeter::initialiseState()
{
    loudness_momentary_initialise (stateRecord);
}

void MomentaryLoudnessMeter::restart()
{
    if (initialised)
        loudness_momentary_terminate (&stateRecord);
    initialiseState();
    initialised = true;
    lastMomentary = -100.0f;
}

float MomentaryLoudnessMeter::processSamples (const float* left, const float* right, int numFrames)
{
    if (resetRequested.exchange (false, std::memory_order_acq_rel))
        restart();

    if (! initialised)
    {
        initialiseState();
        initialised = true;
        lastMomentary = -100.0f;
    }

    if (left == nullptr || numFrames <= 0)
        return lastMomentary;

    if (right == nullptr)
        right = left;

    double value = stateRecord.momentary;
    for (int start = 0; start < numFrames; start += 512)
    {
        // The right channel starts directly behind the m left samples, not at a fixed 512: 700
        // frames make blocks of 512 and 188, the second with its right channel from index 188.
        const int m = std::min (512, numFrames - start);
        for (int i = 0; i < m; ++i)
        {
            blockBuffer[i] = (double) left[start + i];
            blockBuffer[m + i] = (double) right[start + i];
        }
        const int32_t size[2] = { m, 2 };
        value = loudness_momentary (&stateHandle, blockBuffer, size, sampleRate);
    }

    const auto asFloat = (float) value;
    lastMomentary = std::isfinite (asFloat) ? asFloat : -100.0f;
    return lastMomentary;
}

void MomentaryLoudnessMeter::prepare (double rate)
{
    sampleRate = (std::isfinite (rate) && rate > 0.0) ? rate : 48000.0;
    // A pending request is dropped because the restart below already serves it.
    resetRequested.store (false, std::memory_order_relaxed);
    restart();
}

void MomentaryLoudnessMeter::release()
{
    if (initialised)
    {
        loudness_momentary_terminate (&stateRecord);
        initialised = false;
    }
    lastMomentary = -100.0f;
}

void MomentaryLoudnessMeter::reset()
{
    resetRequested.store (true, std::memory_order_release);
}
} // namespace ZARO_LoudnessMomentary
