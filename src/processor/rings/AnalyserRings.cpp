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

template <typename Ring>
void writePairs (Ring& ring, const PairSource& source, int numFrames) noexcept
{
    typename Ring::Values pair;

    for (int j = 0; j < numFrames; ++j)
    {
        pair.left = source.leftAt (j);
        pair.right = source.rightAt (j);
        ring.write (pair);
    }
}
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

    // The count runs on whether or not the waveform ring is written, so its stamps stay the
    // time since the start.
    const auto firstIndex = runningSampleCount.fetch_add ((std::uint64_t) numFrames, std::memory_order_relaxed);
    const auto onlyRead = feedOnlyRingsRead.load (std::memory_order_acquire);
    const auto wanted = [onlyRead] (const auto& ring) { return ! onlyRead || ring.hasReaders(); };
    const auto feedWaveform = wanted (waveformRing);

    WaveformSampleRing::Values frame;
    frame.gainA = 1.0f;
    frame.gainB = 1.0f;

    for (int j = 0; j < numFrames; ++j)
    {
        frame.sampleIndex = firstIndex + (std::uint64_t) j;
        frame.inputLeft = in.leftAt (j);
        frame.inputRight = in.rightAt (j);
        frame.outputLeft = out.leftAt (j);
        frame.outputRight = out.rightAt (j);
        meterRing.write (frame);
        if (feedWaveform)
            waveformRing.write (frame);
        // The visualization engine reads the meter ring itself; it takes no per-frame input.
    }

    for (auto* ring : { &vectorscopeRing, &polarSampleRing, &polarLevelRing })
        if (wanted (*ring))
            writePairs (*ring, out, numFrames);

    if (wanted (fftBuffer))
        writePairs (fftBuffer, out, numFrames);
}
