#include "processor/rings/AnalyserRings.h"

AnalyserRings::AnalyserRings() = default;

namespace
{
// Left and right source of one side: a buffer with fewer channels than the processor's pair
// falls back to its last channel, a buffer without channels gives nothing.
struct PairSource
{
    PairSource (const juce::AudioBuffer<float>& buffer, int wantedChannels)
    {
        const auto available = juce::jmin (wantedChannels, buffer.getNumChannels());

        if (available >= 1)
        {
            left = buffer.getReadPointer (0);
            right = available >= 2 ? buffer.getReadPointer (1) : left;
        }
    }

    float leftAt (int i) const noexcept { return left != nullptr ? left[i] : 0.0f; }
    float rightAt (int i) const noexcept { return right != nullptr ? right[i] : 0.0f; }

    const float* left = nullptr;
    const float* right = nullptr;
};
} // namespace

void AnalyserRings::feed (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                          int processorInputChannels) noexcept
{
    const auto numFrames = juce::jmin (input.getNumSamples(), output.getNumSamples());

    if (numFrames <= 0 || processorInputChannels < 1)
        return;

    const auto pairChannels = processorInputChannels >= 2 ? 2 : 1;
    const PairSource in (input, pairChannels), out (output, pairChannels);

    if (in.left == nullptr && out.left == nullptr)
        return;

    WaveformSampleRing::Values frame;
    frame.gainA = 1.0f;
    frame.gainB = 1.0f;

    for (int j = 0; j < numFrames; ++j)
    {
        frame.sampleIndex = runningSampleCount.fetch_add (1, std::memory_order_relaxed);
        frame.inputLeft = in.leftAt (j);
        frame.inputRight = in.rightAt (j);
        frame.outputLeft = out.leftAt (j);
        frame.outputRight = out.rightAt (j);
        meterRing.write (frame);
        waveformRing.write (frame);
        // The visualization engine reads the meter ring itself; it takes no per-frame input.
    }

    StereoSampleRing::Values pair;

    for (int j = 0; j < numFrames; ++j)
    {
        pair.left = out.leftAt (j);
        pair.right = out.rightAt (j);
        vectorscopeRing.write (pair);
        fftBuffer.write (pair);
        polarSampleRing.write (pair);
        polarLevelRing.write (pair);
    }
}
