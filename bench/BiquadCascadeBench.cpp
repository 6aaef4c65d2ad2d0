/*
 * Times the design of a pair of biquad cascades and their run over one second of stereo noise,
 * next to a bare cascade loop that does only the arithmetic. Both run benchmarks take their
 * coefficients from designFor, which fills a request with two fixed synthetic curves and designs
 * from it. The noise is built once per benchmark and copied back before every pass, because the
 * filtering overwrites its buffer. Filter history is kept outside the timing loops and carries on
 * from pass to pass.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include <juce_audio_basics/juce_audio_basics.h>

#include "dsp/correction/SosCascadeRun.h"
#include "dsp/correction/SosMagResponse.h"

namespace biquad_cascade_bench
{
using namespace ZARO_PostDSPEQ;

constexpr double hostRate = 48000.0;
constexpr int blockSize = 512;
constexpr int framesPerSecond = 48000;

// The two curves differ, so the left and right cascades get different targets. In dB the left
// stays between -10 and +2 and the right between -3.5 and +6.5; at k = 0 the left is 4 sin 0.3 + 2
// - 4, about -0.8.
std::unique_ptr<SosMagResponse::Request> benchRequest (int firSize, int oversample)
{
    auto r = std::make_unique<SosMagResponse::Request>();
    for (int k = 0; k < sosCurveGridSize; ++k)
    {
        r->leftResponseDb[(size_t) k] = 4.0 * std::sin (k * 0.0021 + 0.3) + 2.0 * std::cos (k * 0.0007) - 4.0;
        r->rightResponseDb[(size_t) k] = 3.0 * std::sin (k * 0.0013 + 1.1) + 2.0 * std::cos (k * 0.0031) + 1.5;
    }
    r->firSize = firSize;
    r->sampleRate = hostRate;
    r->freqSpacingType = 0;
    r->oversample = oversample;
    return r;
}

// The transform length is fixed at 16384 and only the oversample choice is left to the caller. A
// run must use the same choice as its mode, since biquad coefficients fit only the rate they were
// designed for.
SosMagResponse::Result designFor (int oversample)
{
    SosMagResponse::Result result;
    std::string message;
    SosMagResponse::design (*benchRequest (16384, oversample), result, message);
    return result;
}

// The fixed seed repeats the same noise on each call. Channel 0 takes the first 48,000 draws and
// channel 1 the next, so the channels differ.
juce::AudioBuffer<float> oneSecondOfNoise()
{
    juce::AudioBuffer<float> b (2, framesPerSecond);
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> u (-0.5f, 0.5f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < framesPerSecond; ++i)
            b.setSample (ch, i, u (rng));
    return b;
}

// Design of both cascades, by transform length of the level normalisation.
void BM_BiquadCascadeDesign (benchmark::State& state)
{
    const auto request = benchRequest ((int) state.range (0), 1);
    SosMagResponse::Result result;
    std::string message;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (SosMagResponse::design (*request, result, message));
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_BiquadCascadeDesign)->Arg (4096)->Arg (16384)->Arg (65536)->Unit (benchmark::kMillisecond);

// One second of stereo 48 kHz audio through the cascade run in 512-frame host blocks:
// mode 0 runs the sections at 48 kHz, mode 1 at 192 kHz between the x4 converters.
void BM_BiquadCascadeRunOneSecond (benchmark::State& state)
{
    const int mode = (int) state.range (0);
    const auto c = designFor (mode);
    auto run = std::make_unique<SosCascadeRunState>();
    const auto source = oneSecondOfNoise();
    juce::AudioBuffer<float> buffer (2, framesPerSecond);

    for (auto _ : state)
    {
        state.PauseTiming();
        // The last pass left filtered audio here; without a fresh copy each pass would filter the
        // output of the one before.
        buffer.makeCopyOf (source, true);
        state.ResumeTiming();
        for (int start = 0; start < framesPerSecond; start += blockSize)
        {
            // 48,000 is not a multiple of 512: 93 full blocks cover 47,616 frames and the last
            // block has 384.
            const int n = std::min (blockSize, framesPerSecond - start);
            float* channels[2] = { buffer.getWritePointer (0, start), buffer.getWritePointer (1, start) };
            sosCascadeRun (*run, channels, 2, n, hostRate, mode,
                           c.leftNumerator, c.leftDenominator, c.rightNumerator, c.rightDenominator);
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    // Each iteration handles one second of audio, so the inverted rate is seconds per iteration:
    // 20 ms a pass reads as 0.02.
    state.counters["cpuSecondsPerAudioSecond"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_BiquadCascadeRunOneSecond)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

// The physical floor: a plain 31-section direct-form I cascade per channel at 48 kHz, straight
// over the float buffer with no chunking, conversion or oversampling.
void BM_PlainDirectFormCascadeOneSecond (benchmark::State& state)
{
    const auto c = designFor (0);
    const auto source = oneSecondOfNoise();
    juce::AudioBuffer<float> buffer (2, framesPerSecond);
    double history[2][31][4] = {};

    for (auto _ : state)
    {
        state.PauseTiming();
        buffer.makeCopyOf (source, true);
        state.ResumeTiming();
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto& b = ch == 0 ? c.leftNumerator : c.rightNumerator;
            const auto& a = ch == 0 ? c.leftDenominator : c.rightDenominator;
            float* data = buffer.getWritePointer (ch);
            for (int i = 0; i < framesPerSecond; ++i)
            {
                double x = data[i];
                for (int s = 0; s < 31; ++s)
                {
                    double* h = history[ch][s]; // x1, x2, y1, y2
                    // Coefficients are grouped by kind, not by section: entries 0 to 30 hold b0,
                    // 31 to 61 b1 and 62 to 92 b2, and likewise for a. The a0 group is not read,
                    // so the sum holds only for sections scaled to a0 = 1.
                    const double y = b[(size_t) s] * x + b[(size_t) s + 31] * h[0] + b[(size_t) s + 62] * h[1]
                                   - a[(size_t) s + 31] * h[2] - a[(size_t) s + 62] * h[3];
                    // The older value must move before the newer one is overwritten, for inputs
                    // and outputs alike.
                    h[1] = h[0];
                    h[0] = x;
                    h[3] = h[2];
                    h[2] = y;
                    x = y;
                }
                data[i] = (float) x;
            }
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.counters["cpuSecondsPerAudioSecond"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_PlainDirectFormCascadeOneSecond)->Unit (benchmark::kMillisecond);
} // namespace biquad_cascade_bench
