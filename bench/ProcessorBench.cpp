#include <benchmark/benchmark.h>

#include "processor/ZaroLimiterProcessor.h"

#include <memory>

namespace processor_bench
{
// The floor: copying a stereo block, which any processing must at least do.
void BM_PlainBlockCopy (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    juce::AudioBuffer<float> source (2, blockSize), destination (2, blockSize);
    // Real samples: a cleared buffer would make the copy a flag update.
    juce::Random random (1);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (channel, i, random.nextFloat() - 0.5f);

    for (auto _ : state)
    {
        destination.makeCopyOf (source, true);
        benchmark::DoNotOptimize (destination.getReadPointer (0));
    }
}
BENCHMARK (BM_PlainBlockCopy)->Arg (64)->Arg (512);

std::unique_ptr<ZAROLimiterAudioProcessor> preparedProcessor (int blockSize)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    processor->setPlayConfigDetails (2, 2, 48000.0, blockSize);

    // The correction stage switched off, so what is measured is the pipeline's own overhead.
    if (auto* enabled = processor->getPostDSPEQTree().getParameter ("postdsp_enabled"))
        enabled->setValueNotifyingHost (0.0f);

    processor->prepareToPlay (48000.0, blockSize);
    return processor;
}

void fillNoise (juce::AudioBuffer<float>& buffer)
{
    juce::Random random (7);

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
}

// The processor's own cost per block with the correction stage off: working copies, bypass
// ring, analyser rings and health counters.
void BM_ProcessorBlock (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = preparedProcessor (blockSize);
    processor->parameterUpdateManager.updateParameter ("nav4_button", state.range (1) != 0 ? 1.0f : 0.0f);
    juce::AudioBuffer<float> buffer (2, blockSize);
    fillNoise (buffer);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
    processor->releaseResources();
}
BENCHMARK (BM_ProcessorBlock)->ArgNames ({ "block", "diagnostics" })->Args ({ 64, 0 })->Args ({ 512, 0 })->Args ({ 512, 1 });

// The host-bypass path: the latency ring alone.
void BM_ProcessorBlockHostBypassed (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = preparedProcessor (blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    fillNoise (buffer);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor->processBlockBypassed (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    processor->releaseResources();
}
BENCHMARK (BM_ProcessorBlockHostBypassed)->Arg (512);
} // namespace processor_bench
