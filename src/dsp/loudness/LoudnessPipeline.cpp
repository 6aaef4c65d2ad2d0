/*
 * Routes each audio block to one of two metering paths and fills the display from it. With the
 * loudness meter on, samples go into the modules' rings and the display shows what their workers
 * last published, so it can trail the audio; with only input leveling on, the momentary meters are
 * fed on the calling thread. Both measuring calls of a block need the same switches, because the
 * second publishes input figures that the first one's path feeds.
 */
#include "dsp/loudness/LoudnessPipeline.h"

#include <algorithm>

namespace LoudnessPipeline
{
namespace
{
struct Stereo
{
    const float* left = nullptr;
    const float* right = nullptr;
};

// Without channels both pointers are null, and callers test left for that.
Stereo pick (const float* const* channels, int numChannels)
{
    if (channels == nullptr || numChannels <= 0)
        return {};
    return { channels[0], numChannels > 1 ? channels[1] : channels[0] };
}

// The worker writes the two slots one after the other, so a read in between can meet an old and a
// new value: -20 and -18 give -18.
float larger (const std::atomic<float> (&slots)[2])
{
    return std::max (slots[0].load (std::memory_order_relaxed), slots[1].load (std::memory_order_relaxed));
}
} // namespace

void measureInput (Meters m, const float* const* channels, int numChannels, int numFrames,
                   bool loudnessMeterActive, bool inputLevelingActive)
{
    const auto s = pick (channels, numChannels);
    if (s.left == nullptr)
        return;

    // The loudness meter wins when both switches are on; the momentary meters then get no samples.
    if (loudnessMeterActive)
        m.inputModule.pushSamples (s.left, s.right, numFrames);
    else if (inputLevelingActive)
        m.inputMeter.processSamples (s.left, s.right, numFrames);
}

void measureOutputAndPublish (Meters m, const float* const* channels, int numChannels, int numFrames,
                              bool loudnessMeterActive, bool inputLevelingActive)
{
    const auto s = pick (channels, numChannels);

    if (loudnessMeterActive)
    {
        if (s.left != nullptr)
            m.outputModule.pushSamples (s.left, s.right, numFrames);
        fillFromModules (m.display, m.inputModule, m.outputModule);
    }
    else if (inputLevelingActive)
    {
        // Without channels the last output value is published again, next to the input's.
        const float output = s.left != nullptr ? m.outputMeter.processSamples (s.left, s.right, numFrames)
                                               : m.outputMeter.getLastMomentary();
        fillFromMomentary (m.display, m.inputMeter.getLastMomentary(), output);
    }
}

void fillFromModules (LoudnessDisplayValues& d, const LoudnessMeterModule& in, const LoudnessMeterModule& out)
{
    const LoudnessMeterModule* sides[2] = { &in, &out };
    for (int side = 0; side < 2; ++side)
    {
        const auto& mod = *sides[side];
        const int base = side * LoudnessDisplayValues::perSide;
        d.set (base + LoudnessDisplayValues::momentary, larger (mod.momentaryLufs));
        d.set (base + LoudnessDisplayValues::shortTerm, larger (mod.shortTermLufs));
        d.set (base + LoudnessDisplayValues::integrated, larger (mod.integratedLufs));
        d.set (base + LoudnessDisplayValues::range, larger (mod.loudnessRangeLu));
        // Kept apart because measureBlock can store a different peak in each slot.
        d.set (base + LoudnessDisplayValues::truePeak0, mod.truePeakDb[0].load (std::memory_order_relaxed));
        d.set (base + LoudnessDisplayValues::truePeak1, mod.truePeakDb[1].load (std::memory_order_relaxed));
    }
}

void fillFromMomentary (LoudnessDisplayValues& d, float inputMomentary, float outputMomentary)
{
    // Clears figures left by the full meter; done after the two sets below, it would wipe them
    // out.
    d.setResetValues();
    d.set (LoudnessDisplayValues::momentary, inputMomentary);
    d.set (LoudnessDisplayValues::perSide + LoudnessDisplayValues::momentary, outputMomentary);
}

// Must not overlap the measuring calls: each module restarts its worker and rewinds its ring.
void prepare (Meters m, double sampleRate, int blockSize)
{
    m.inputModule.prepare (sampleRate, blockSize);
    m.outputModule.prepare (sampleRate, blockSize);
    m.inputMeter.prepare (sampleRate);
    m.outputMeter.prepare (sampleRate);
}

void release (Meters m)
{
    m.inputModule.release();
    m.outputModule.release();
    m.inputMeter.release();
    m.outputMeter.release();
}

void releaseForDestruction (Meters m)
{
    m.outputMeter.release();
    m.inputMeter.release();
}

void panelReset (Meters m)
{
    // A module reset publishes defaults and leaves a request. The worker publishes them again on
    // serving it, so a block still being measured leaves no old figures behind.
    m.inputModule.reset();
    m.outputModule.reset();
    m.inputMeter.reset();
    m.outputMeter.reset();
    m.display.setResetValues();
}
} // namespace LoudnessPipeline
