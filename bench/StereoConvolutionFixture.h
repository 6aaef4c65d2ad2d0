#pragma once

// The stereo 65,536-tap convolution that the convolution benchmarks share: the response, the
// input, one channel prepared as the correction stage runs it, and one second of processing.
#include <benchmark/benchmark.h>

#include <juce_dsp/juce_dsp.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace stereo_convolution
{
inline constexpr double rate = 48000.0;
inline constexpr int taps = 65536;
inline constexpr int block = 512;
inline constexpr int blocksPerSecond = 94; // 48,128 samples, one second of audio

inline std::vector<float> makeResponse (unsigned seed)
{
    std::mt19937 random (seed);
    std::normal_distribution<float> noise (0.0f, 1.0f);
    std::vector<float> ir ((size_t) taps);

    for (int i = 0; i < taps; ++i)
        ir[(size_t) i] = noise (random) * std::exp (-6.0f * (float) i / (float) taps) * 0.01f;

    ir[0] = 1.0f;
    return ir;
}

inline std::vector<float> makeInput()
{
    std::mt19937 random (5);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    std::vector<float> input ((size_t) (block * blocksPerSecond));

    for (auto& v : input)
        v = noise (random);

    return input;
}

inline void reportPerAudioSecond (benchmark::State& state)
{
    state.counters["audio_s"] = benchmark::Counter ((double) state.iterations() * blocksPerSecond * block / rate);
}

/** One channel as the correction stage runs it: a non-uniform convolution (the argument is its
    head size; the stage's own is first), used only once the response is installed. */
inline std::unique_ptr<juce::dsp::Convolution> makeJuceChannel (const std::vector<float>& ir, int headSize = 128)
{
    auto c = std::make_unique<juce::dsp::Convolution> (juce::dsp::Convolution::NonUniform { headSize });
    c->prepare ({ rate, (juce::uint32) block, 1 });
    juce::AudioBuffer<float> response (1, taps);
    response.copyFrom (0, 0, ir.data(), taps);
    c->loadImpulseResponse (std::move (response), rate, juce::dsp::Convolution::Stereo::no,
                            juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);

    juce::AudioBuffer<float> silence (1, block);

    while (c->getCurrentIRSize() != taps)
    {
        silence.clear();
        juce::dsp::AudioBlock<float> b (silence);
        c->process (juce::dsp::ProcessContextReplacing<float> (b));
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    c->reset();
    return c;
}

/** Runs one second of the input through the two channels, block by block, in place. */
inline void processOneSecond (juce::dsp::Convolution& left, juce::dsp::Convolution& right,
                              const std::vector<float>& input, juce::AudioBuffer<float>& work)
{
    for (int b = 0; b < blocksPerSecond; ++b)
    {
        work.copyFrom (0, 0, input.data() + b * block, block);
        work.copyFrom (1, 0, input.data() + b * block, block);
        float* leftChannel[] = { work.getWritePointer (0) };
        float* rightChannel[] = { work.getWritePointer (1) };
        juce::dsp::AudioBlock<float> lb (leftChannel, 1, (size_t) block), rb (rightChannel, 1, (size_t) block);
        left.process (juce::dsp::ProcessContextReplacing<float> (lb));
        right.process (juce::dsp::ProcessContextReplacing<float> (rb));
        benchmark::DoNotOptimize (work.getReadPointer (0)[0]);
    }
}
} // namespace stereo_convolution
