// The spectrogram's analysis of one full drain (8,191 samples, about ten frames of five
// transforms each) at both FFT sizes, beside a floor that runs the same frames through bare
// FFTW transforms and a magnitude loop only; and the paint of a full history at three sizes.
// The target: a 900 x 500 paint within 20 ms on two cores, since three hosts may repaint every
// 55 ms.
#include <benchmark/benchmark.h>

#include "ui/analysers/spectrogram/SpectrogramComponent.h"

#if MENDORA_HAVE_FFTW3F
 #include <fftw3.h>
#endif

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace spectrogram_bench
{
constexpr int drainSize = 8191;
constexpr int reader = SharedVisualization::SharedFFTBuffer::SpectrogramPanel;

std::vector<float> noise (int count, std::uint32_t state)
{
    std::vector<float> samples ((size_t) count);
    for (auto& v : samples)
    {
        state = state * 1664525u + 1013904223u;
        v = (float) ((double) (state >> 8) / 16777216.0 - 0.5);
    }
    return samples;
}

std::unique_ptr<SharedVisualization::SharedFFTBuffer> filledRing()
{
    auto ring = std::make_unique<SharedVisualization::SharedFFTBuffer>();
    const auto left = noise (8192, 1u), right = noise (8192, 2u);
    for (size_t i = 0; i < left.size(); ++i)
        ring->write ({ left[i], right[i] });
    return ring;
}

/** Makes the last 8,191 records available to the reader again. */
void rewind (SharedVisualization::SharedFFTBuffer& ring)
{
    ring.readIndex[(size_t) reader].store ((ring.writeIndex.load() + 1) & 8191);
}

void BM_SpectrogramAnalysis (benchmark::State& state)
{
    const int order = (int) state.range (0);
    auto ring = filledRing();
    SpectrogramAnalyser analyser;
    analyser.configureFft (order, 2);

    for (auto _ : state)
    {
        rewind (*ring);
        benchmark::DoNotOptimize (analyser.processAvailableSamples (*ring, reader));
    }

    state.SetItemsProcessed (state.iterations() * drainSize);
    state.counters["rows"] = analyser.getHistoryFilledCount();
}
BENCHMARK (BM_SpectrogramAnalysis)->Arg (10)->Arg (11)->Unit (benchmark::kMicrosecond);

#if MENDORA_HAVE_FFTW3F
// The same frames with nothing but the five windowed transforms and their magnitudes.
void BM_SpectrogramAnalysisFloor (benchmark::State& state)
{
    const int size = 1 << (int) state.range (0);
    const int hop = (int) std::lround (0.75 * size);
    auto ring = filledRing();

    float* input = fftwf_alloc_real ((size_t) size);
    fftwf_complex* output = fftwf_alloc_complex ((size_t) size / 2 + 1);
    const auto plan = fftwf_plan_dft_r2c_1d (size, input, output, FFTW_ESTIMATE);
    std::vector<std::vector<float>> windows (5, std::vector<float> ((size_t) size, 0.0f));
    std::vector<float> table ((size_t) size), magnitudes ((size_t) size / 2 + 1);
    for (int i = 0; i < size; ++i)
        table[(size_t) i] = 1.0f - std::cos (2.0f * 3.14159265f * (float) i / (float) (size - 1));
    int fill = 0;

    for (auto _ : state)
    {
        rewind (*ring);
        ring->drain (reader, -1, [&] (const SharedVisualization::SharedFFTBuffer::Values& v)
                     {
                         const float sum = (v.left + v.right) * 0.5f;
                         const float derived[] = { sum, v.left, v.right, sum, (v.left - v.right) * 0.5f };
                         for (int c = 0; c < 5; ++c)
                             windows[(size_t) c][(size_t) (size - hop + fill)] = derived[c];

                         if (++fill < hop)
                             return;

                         fill = 0;
                         for (auto& window : windows)
                         {
                             for (int i = 0; i < size; ++i)
                                 input[i] = window[(size_t) i] * table[(size_t) i];
                             fftwf_execute (plan);
                             for (int k = 0; k <= size / 2; ++k)
                                 magnitudes[(size_t) k] = std::hypot (output[k][0], output[k][1]);
                             benchmark::DoNotOptimize (magnitudes.data());
                             std::copy (window.begin() + hop, window.end(), window.begin());
                         }
                     });
    }

    state.SetItemsProcessed (state.iterations() * drainSize);
    fftwf_destroy_plan (plan);
    fftwf_free (output);
    fftwf_free (input);
}
BENCHMARK (BM_SpectrogramAnalysisFloor)->Arg (10)->Arg (11)->Unit (benchmark::kMicrosecond);
#endif

// A history of a moving tone at the default view (full, or empty for the frame alone: grid,
// box and axes), painted into an image of the size.
void BM_SpectrogramPaint (benchmark::State& state)
{
    SpectrogramComponent spectrogram;
    spectrogram.setSize ((int) state.range (0), (int) state.range (1));

    double phase = 0.0;
    auto& analysis = spectrogram.getAnalysis();
    const auto hiss = noise (1024, 7u);
    const int frames = (int) state.range (2);
    for (int n = 0; n < frames * analysis.getHopSize(); ++n)
    {
        phase += 2.0 * 3.141592653589793 * (300.0 + 2700.0 * (1.0 + std::sin (n / 30000.0))) / 44100.0;
        const float s = 0.5f * (float) std::sin (phase) + 0.05f * hiss[(size_t) (n & 1023)];
        analysis.pushSample (s, s);
    }

    juce::Image image (juce::Image::ARGB, spectrogram.getWidth(), spectrogram.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        spectrogram.paint (g);
        benchmark::ClobberMemory();
    }

    state.counters["slices drawn"] = spectrogram.getLastPaintDrawnSliceCount();
}
BENCHMARK (BM_SpectrogramPaint)
    ->Args ({ 900, 500, SpectrogramAnalyser::historyCapacity })
    ->Args ({ 600, 400, SpectrogramAnalyser::historyCapacity })
    ->Args ({ 340, 250, SpectrogramAnalyser::historyCapacity })
    ->Args ({ 900, 500, 0 })
    ->Unit (benchmark::kMillisecond)
    ->Repetitions (5)
    ->ReportAggregatesOnly (true);
} // namespace spectrogram_bench
