#include <benchmark/benchmark.h>

#include "processor/ZaroLimiterProcessor.h"

namespace
{
// The floor: copying a stereo block, which any processing must at least do.
void BM_PlainBlockCopy (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    juce::AudioBuffer<float> source (2, blockSize), destination (2, blockSize);
    source.clear();

    for (auto _ : state)
    {
        destination.makeCopyOf (source, true);
        benchmark::DoNotOptimize (destination.getReadPointer (0));
    }
}
BENCHMARK (BM_PlainBlockCopy)->Arg (64)->Arg (512);

// The processor's own cost per block with the correction stage off.
void BM_ProcessorBlock (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    ZAROLimiterAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    processor.releaseResources();
}
BENCHMARK (BM_ProcessorBlock)->Arg (64)->Arg (512);
} // namespace
