#include "processor/rings/AnalyserRings.h"

#include <type_traits>

AnalyserRings::AnalyserRings() = default;

namespace
{
// Left and right source of one side: a buffer with fewer channels than the processor's pair
// falls back to its last channel, a buffer without channels gives silence. Held by value in
// the writers' loops, so the pointers stay in registers across the rings' fences.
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
void writePairs (Ring& ring, const PairSource source, int numFrames) noexcept
{
    ring.writeBatch (numFrames, [source] (int j, typename Ring::Values& pair)
    {
        pair.left = source.leftAt (j);
        pair.right = source.rightAt (j);
    });
}

// Input and output pairs of one frame, gains at unity, stamped with the running count.
template <typename Ring>
void writeFrames (Ring& ring, const PairSource in, const PairSource out, std::uint64_t firstIndex, int numFrames) noexcept
{
    ring.writeBatch (numFrames, [in, out, firstIndex] (int j, typename Ring::Values& frame)
    {
        if constexpr (std::is_same_v<typename Ring::Values, WaveformSampleRing::Values>)
            frame.sampleIndex = firstIndex + (std::uint64_t) j;

        frame.inputLeft = in.leftAt (j);
        frame.inputRight = in.rightAt (j);
        frame.outputLeft = out.leftAt (j);
        frame.outputRight = out.rightAt (j);
        frame.gainA = 1.0f;
        frame.gainB = 1.0f;
    });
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

    // The visualization engine reads the meter ring itself; it takes no per-frame input.
    writeFrames (meterRing, in, out, firstIndex, numFrames);

    if (feedWaveform)
        writeFrames (waveformRing, in, out, firstIndex, numFrames);

    for (auto* ring : { &vectorscopeRing, &polarSampleRing, &polarLevelRing })
        if (wanted (*ring))
            writePairs (*ring, out, numFrames);

    if (wanted (fftBuffer))
        writePairs (fftBuffer, out, numFrames);
}
