// One paint of each analyser view at 800 x 600 with its data full, from cached layers (the
// layers are built before timing starts).
#include <benchmark/benchmark.h>

#include "ui/analysers/FFTComponent.h"
#include "ui/analysers/PolarLevelComponent.h"
#include "ui/analysers/VectorscopeComponent.h"

#include <cmath>
#include <random>

namespace
{
constexpr int width = 800, height = 600;

template <typename View>
void timePaints (benchmark::State& state, View& view)
{
    view.setSize (width, height);
    juce::Image target (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (target);
        view.paint (g);
    }
    for (auto _ : state)
    {
        juce::Graphics g (target);
        view.paint (g);
        benchmark::DoNotOptimize (target.getPixelData());
    }
}

void BM_PaintSpectrumView (benchmark::State& state)
{
    FFTComponent view;
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
        view.getChannelButton (c).setToggleState (true, juce::dontSendNotification);
    view.setFftSizeFromText ("16384");
    std::mt19937 random (3);
    std::uniform_real_distribution<float> value (-0.5f, 0.5f);
    for (int i = 0; i < 100000; ++i)
        view.pushSample (value (random), value (random));
    timePaints (state, view);
}

void BM_PaintVectorscope (benchmark::State& state)
{
    VectorscopeComponent view;
    view.setActive (true);
    std::mt19937 random (4);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    for (int i = 0; i < 4096; ++i)
        view.pushSample (value (random), value (random));
    timePaints (state, view);
}

void BM_PaintPolarLevel (benchmark::State& state)
{
    PolarLevelComponent view;
    std::mt19937 random (6);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    for (int i = 0; i < 1024; ++i)
        view.pushSample (value (random), value (random));
    timePaints (state, view);
}

BENCHMARK (BM_PaintSpectrumView)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintVectorscope)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintPolarLevel)->Unit (benchmark::kMillisecond);
} // namespace
