#include <benchmark/benchmark.h>

#include "processor/ZaroLimiterProcessor.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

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

// The host's input written through the channel pointers, as a host's callback does, so no
// block carries JUCE's "is clear" flag into the processor.
void refill (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>& source)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::copy (buffer.getWritePointer (c), source.getReadPointer (c), buffer.getNumSamples());
}

/** Times blocks of `source` through the processor, then releases it. */
void timeBlocks (benchmark::State& state, ZAROLimiterAudioProcessor& processor, const juce::AudioBuffer<float>& source,
                 juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        refill (buffer, source);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.SetItemsProcessed (state.iterations() * buffer.getNumSamples());
    processor.releaseResources();
}

// What a fresh instance costs in a host: default parameters, no correction curve, 48 kHz and
// 512 frames, fed silence (a muted input) or noise; every analyser ring fed, as with no editor
// ever opened, or only the meter ring, as under an open editor whose views show no analyser.
void BM_ProcessorBlockDefaultState (benchmark::State& state)
{
    constexpr int blockSize = 512;
    ZAROLimiterAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    processor.setFeedOnlyAnalyserRingsRead (state.range (1) != 0);
    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    source.clear();

    if (state.range (0) != 0)
        fillNoise (source);

    timeBlocks (state, processor, source, buffer);
}
BENCHMARK (BM_ProcessorBlockDefaultState)->ArgNames ({ "noise", "onlyRingsRead" })->ArgsProduct ({ { 0, 1 }, { 0, 1 } });

// The same with a correction curve designed and adopted, as the FIR pair (0) or the biquad
// cascade (1).
void BM_ProcessorBlockWithCurve (benchmark::State& state)
{
    constexpr int blockSize = 512;
    ZAROLimiterAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);

    if (auto* sos = processor.getPostDSPEQTree().getParameter ("postdsp_use_sos_filters"))
        sos->setValueNotifyingHost (state.range (0) != 0 ? 1.0f : 0.0f);

    processor.prepareToPlay (48000.0, blockSize);
    auto& engine = processor.getPostDSPEQProcessor();
    engine.storeCorrectionBlobInVTS ({ 20.0f, 200.0f, 2000.0f, 20000.0f }, { 3.0f, -2.0f, 4.0f, -6.0f },
                                     { -1.0f, 2.0f, -3.0f, 1.0f }, "bench");

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // The design runs on the engine's worker; blocks adopt it once it is published.
    for (int attempt = 0; attempt < 20000 && ! engine.ready.load(); ++attempt)
    {
        fillNoise (buffer);
        processor.processBlock (buffer, midi);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    if (! engine.ready.load())
    {
        state.SkipWithError ("the correction filter was not designed");
        return;
    }

    juce::AudioBuffer<float> source (2, blockSize);
    fillNoise (source);

    timeBlocks (state, processor, source, buffer);
}
BENCHMARK (BM_ProcessorBlockWithCurve)->ArgName ("cascade")->Arg (0)->Arg (1);
} // namespace processor_bench
