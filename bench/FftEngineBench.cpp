// JUCE's FFT at the sizes the correction engine uses, and the 65,536-tap stereo convolution built
// on it. mendora_bench compiles this file with the engine's FFTW-backed FFT; the target in
// fft_fallback/ compiles the same file with JUCE's own fallback FFT, so the two runs compare
// like with like. Each benchmark's label names the FFT that actually ran.
#include <benchmark/benchmark.h>

#include "StereoConvolutionFixture.h"

#include <juce_dsp/juce_dsp.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fft_engine_bench
{
// JUCE picks its FFT silently (FFTW only when libfftw3f loads), so look at what is mapped.
const char* fftEngineName()
{
    static const std::string name = []
    {
        std::ifstream maps ("/proc/self/maps");
        std::string line;

        while (std::getline (maps, line))
            if (line.find ("libfftw3f") != std::string::npos)
                return std::string ("fftw");

        return std::string ("juce-fallback");
    }();

    return name.c_str();
}

void labelEngine (benchmark::State& state)
{
    // Make sure an FFT object exists (and so FFTW is loaded when it will be) before looking.
    juce::dsp::FFT probe (4);
    state.SetLabel (fftEngineName());
}

std::vector<float> noise (size_t count, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> value (-0.5f, 0.5f);
    std::vector<float> samples (count);

    for (auto& v : samples)
        v = value (random);

    return samples;
}

// One forward and one inverse real-only transform: the per-segment work of the convolution
// (order 10 = the 1,024-point head segments at block 512, order 13 = the 8,192-point tail
// segments of a 4,096-sample head).
void BM_FftRealRoundTrip (benchmark::State& state)
{
    const auto order = (int) state.range (0);
    const auto size = (size_t) 1 << order;
    juce::dsp::FFT fft (order);
    const auto input = noise (size, 1);
    std::vector<float> work (2 * size);

    for (auto _ : state)
    {
        std::copy (input.begin(), input.end(), work.begin());
        fft.performRealOnlyForwardTransform (work.data(), true);
        fft.performRealOnlyInverseTransform (work.data());
        benchmark::DoNotOptimize (work.data());
        benchmark::ClobberMemory();
    }

    labelEngine (state);
    state.SetItemsProcessed ((int64_t) state.iterations() * (int64_t) size);
}
BENCHMARK (BM_FftRealRoundTrip)->Arg (8)->Arg (9)->Arg (10)->Arg (13)->Unit (benchmark::kMicrosecond);

// Forward complex transform, out of place: the designed response's display spectrum
// (4,096 to 65,536 points).
void BM_FftComplexForward (benchmark::State& state)
{
    const auto order = (int) state.range (0);
    const auto size = (size_t) 1 << order;
    juce::dsp::FFT fft (order);
    const auto values = noise (2 * size, 2);
    std::vector<juce::dsp::Complex<float>> in (size), out (size);

    for (size_t i = 0; i < size; ++i)
        in[i] = { values[2 * i], values[2 * i + 1] };

    for (auto _ : state)
    {
        fft.perform (in.data(), out.data(), false);
        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }

    labelEngine (state);
    state.SetItemsProcessed ((int64_t) state.iterations() * (int64_t) size);
}
BENCHMARK (BM_FftComplexForward)->DenseRange (12, 16, 1)->Unit (benchmark::kMicrosecond);

// The whole stereo correction convolution at the engine's settings (4,096-sample head,
// block 512, 65,536 taps), as process CPU time per second of 48 kHz audio.
void BM_FftEngineConvolution65536Stereo (benchmark::State& state)
{
    using namespace stereo_convolution;
    auto left = makeJuceChannel (makeResponse (3), 4096), right = makeJuceChannel (makeResponse (4), 4096);
    const auto input = makeInput();
    juce::AudioBuffer<float> work (2, block);

    for (auto _ : state)
        processOneSecond (*left, *right, input, work);

    labelEngine (state);
    reportPerAudioSecond (state);
}
BENCHMARK (BM_FftEngineConvolution65536Stereo)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
} // namespace fft_engine_bench
