// The spectrum analysis over 10 s of 48 kHz stereo noise at every FFT size, against a floor of
// bare FFTW real transforms and magnitude loops over the same frames (five channels each).
// mendora_bench runs it with JUCE's FFT on FFTW; mendora_fft_fallback_bench compiles the same
// file with JUCE's own FFT, while the floor stays on FFTW in both.
#include <benchmark/benchmark.h>

#include "ui/analysers/spectrum/SpectrumAnalyser.h"

#include <fftw3.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace spectrum_analysis_bench
{
constexpr int seconds = 10;
constexpr int analysisRate = 48000;
constexpr int pairs = seconds * analysisRate;

// The static is filled on the first call and shared, so both benchmarks see identical samples.
// Each calls this before its timed loop, which keeps the generation out of the measurement. Left
// and right alternate: pair i sits at 2i and 2i + 1.
const std::vector<float>& noise()
{
    static const std::vector<float> samples = []
    {
        std::mt19937 random (5);
        std::uniform_real_distribution<float> value (-0.5f, 0.5f);
        std::vector<float> s (2 * (size_t) pairs);
        for (auto& v : s)
            v = value (random);
        return s;
    }();
    return samples;
}

const char* analysisEngine()
{
#ifdef MENDORA_FFT_ENGINE_LABEL
    return MENDORA_FFT_ENGINE_LABEL;
#else
    // Creating a transform makes JUCE pick its engine and load a dynamic FFTW library if it uses
    // one, so this has to come before the memory map is read.
    juce::dsp::FFT probe (4);
    std::ifstream maps ("/proc/self/maps");
    std::string line;
    while (std::getline (maps, line))
        if (line.find ("libfftw3f") != std::string::npos)
            return "fftw";
    return "juce-fallback";
#endif
}

// Finds the smallest order whose power of two reaches size: 1024 gives 10, 1025 would give 11. The
// shift is on an int, so size must not exceed 2^30.
int orderFor (int64_t size)
{
    int order = 0;
    while ((1 << order) < size)
        ++order;
    return order;
}

void BM_SpectrumAnalysis (benchmark::State& state)
{
    const auto size = (int) state.range (0);
    SpectrumAnalyser analyser;
    analyser.setFftOrder (orderFor (size));
    analyser.setSampleRate (analysisRate);
    const auto& input = noise();

    for (auto _ : state)
    {
        for (int i = 0; i < pairs; ++i)
            analyser.pushSample (input[2 * (size_t) i], input[2 * (size_t) i + 1]);
        benchmark::DoNotOptimize (analyser.getLevels (0).data());
    }
    state.SetLabel (analysisEngine());
    // Worked out from the hop, not counted: a hop of 512 would give 937, as the integer division
    // drops the half frame.
    state.counters["frames"] = (double) (pairs / analyser.getHop());
}

void BM_SpectrumFloorFftw (benchmark::State& state)
{
    const auto size = (int) state.range (0);
    const auto hop = SpectrumAnalyser::sizeSettingForOrder (orderFor (size)).hop;
    const auto frames = pairs / hop;
    const auto& input = noise();

    std::vector<float> frame ((size_t) size);
    std::vector<fftwf_complex> spectrum ((size_t) size / 2 + 1);
    std::vector<float> magnitudes ((size_t) size / 2 + 1);
    // The plan keeps both data pointers, so neither vector may be resized while it is in use.
    auto plan = fftwf_plan_dft_r2c_1d (size, frame.data(), spectrum.data(), FFTW_ESTIMATE);

    for (auto _ : state)
    {
        for (int f = 0; f < frames; ++f)
        {
            // Frame f ends at (f + 1) * hop, and the earliest frames are clamped to the start of
            // the input. With size 1024 and a hop of 512, frames 0 and 1 start at 0 and frame 2 at
            // 512.
            const auto start = std::max (0, (f + 1) * hop - size);
            for (int channel = 0; channel < SpectrumAnalyser::numChannels; ++channel)
            {
                // Even channels copy left and odd ones right, with no mixing or windowing.
                for (int i = 0; i < size; ++i)
                    frame[(size_t) i] = input[2 * (size_t) (start + i) + (size_t) (channel & 1)];
                fftwf_execute (plan);
                for (size_t k = 0; k < magnitudes.size(); ++k)
                    magnitudes[k] = std::sqrt (spectrum[k][0] * spectrum[k][0] + spectrum[k][1] * spectrum[k][1]);
                benchmark::DoNotOptimize (magnitudes.data());
            }
        }
    }
    fftwf_destroy_plan (plan);
    state.SetLabel ("fftw floor");
    state.counters["frames"] = (double) frames;
}

BENCHMARK (BM_SpectrumAnalysis)->RangeMultiplier (2)->Range (1024, 16384)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SpectrumFloorFftw)->RangeMultiplier (2)->Range (1024, 16384)->Unit (benchmark::kMillisecond);
} // namespace spectrum_analysis_bench
