// CPU cost of the correction stage's 65,536-tap FIR at block 512 on stereo 48 kHz audio,
// measured as process CPU time (all threads) per second of audio, against zita-convolver
// running the same response in the same process.
#include <benchmark/benchmark.h>

#include "dsp/correction/PostDSPEQProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#if MENDORA_HAVE_ZITA_CONVOLVER
 #include <sched.h>
 #include <zita-convolver.h>
#endif

namespace
{
constexpr double rate = 48000.0;
constexpr int taps = 65536;
constexpr int block = 512;
constexpr int blocksPerSecond = 94; // 48,128 samples, one second of audio

std::vector<float> makeResponse (unsigned seed)
{
    std::mt19937 random (seed);
    std::normal_distribution<float> noise (0.0f, 1.0f);
    std::vector<float> ir ((size_t) taps);

    for (int i = 0; i < taps; ++i)
        ir[(size_t) i] = noise (random) * std::exp (-6.0f * (float) i / (float) taps) * 0.01f;

    ir[0] = 1.0f;
    return ir;
}

std::vector<float> makeInput()
{
    std::mt19937 random (5);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    std::vector<float> input ((size_t) (block * blocksPerSecond));

    for (auto& v : input)
        v = noise (random);

    return input;
}

void reportPerAudioSecond (benchmark::State& state)
{
    state.counters["audio_s"] = benchmark::Counter ((double) state.iterations() * blocksPerSecond * block / rate);
}

/** One channel as the correction stage runs it: a non-uniform convolution (the argument is its
    head size; the stage's own is first), used only once the response is installed. */
std::unique_ptr<juce::dsp::Convolution> makeJuceChannel (const std::vector<float>& ir, int headSize = 128)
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

void BM_JuceConvolution65536Stereo (benchmark::State& state)
{
    const auto left = makeResponse (1), right = makeResponse (2);
    const auto head = (int) state.range (0);
    auto l = makeJuceChannel (left, head), r = makeJuceChannel (right, head);
    const auto input = makeInput();
    juce::AudioBuffer<float> work (2, block);

    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerSecond; ++b)
        {
            work.copyFrom (0, 0, input.data() + b * block, block);
            work.copyFrom (1, 0, input.data() + b * block, block);
            float* leftChannel[] = { work.getWritePointer (0) };
            float* rightChannel[] = { work.getWritePointer (1) };
            juce::dsp::AudioBlock<float> lb (leftChannel, 1, (size_t) block), rb (rightChannel, 1, (size_t) block);
            l->process (juce::dsp::ProcessContextReplacing<float> (lb));
            r->process (juce::dsp::ProcessContextReplacing<float> (rb));
            benchmark::DoNotOptimize (work.getReadPointer (0)[0]);
        }
    }

    reportPerAudioSecond (state);
}
BENCHMARK (BM_JuceConvolution65536Stereo)->Arg (PostDSPEQProcessor::convolutionHeadSize)->Arg (128)->Arg (1024)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

#if MENDORA_HAVE_ZITA_CONVOLVER
void BM_ZitaConvolver65536Stereo (benchmark::State& state)
{
    auto left = makeResponse (1), right = makeResponse (2);
    const auto input = makeInput();
    Convproc conv;

    if (conv.configure (2, 2, taps, block, block, Convproc::MAXPART, 0.0f) != 0
        || conv.impdata_create (0, 0, 1, left.data(), 0, taps) != 0
        || conv.impdata_create (1, 1, 1, right.data(), 0, taps) != 0
        || conv.start_process (0, SCHED_OTHER) != 0)
    {
        state.SkipWithError ("zita-convolver could not be set up");
        return;
    }

    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerSecond; ++b)
        {
            std::copy_n (input.data() + b * block, block, conv.inpdata (0));
            std::copy_n (input.data() + b * block, block, conv.inpdata (1));
            conv.process (true);
            benchmark::DoNotOptimize (conv.outdata (0)[0]);
            benchmark::DoNotOptimize (conv.outdata (1)[0]);
        }
    }

    conv.stop_process();

    while (! conv.check_stop())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    conv.cleanup();
    reportPerAudioSecond (state);
}
BENCHMARK (BM_ZitaConvolver65536Stereo)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
#endif
} // namespace
