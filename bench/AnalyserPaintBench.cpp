// One paint of each analyser view at 800 x 600 with its data full, from cached layers (the
// layers are built before timing starts).
#include <benchmark/benchmark.h>

#include "ui/analysers/spectrum/FFTComponent.h"
#include "ui/analysers/stereo/PolarLevelComponent.h"
#include "ui/analysers/stereo/PolarSampleComponent.h"
#include "ui/constants/PolarFitDirections.h"
#include "ui/analysers/stereo/VectorscopeComponent.h"

#include <cmath>
#include <random>

namespace analyser_paint_bench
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

    // Every paint shows a new frame of the noise, as on screen: the view composes again only
    // where its curves moved, which for noise is nearly the whole plot. The analysis itself
    // (on the analysis thread in the program) is left out of the timing.
    view.setSize (width, height);
    juce::Image target (juce::Image::ARGB, width, height, true);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < view.getAnalyser().getHop(); ++i)
            view.pushSample (value (random), value (random));
        state.ResumeTiming();

        juce::Graphics g (target);
        view.paint (g);
        benchmark::DoNotOptimize (target.getPixelData());
    }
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

// One 16 ms tick of the polar sample display (sparks and cached points, or the 3-D cache) and
// its paint, with a full ring and a frame's worth of new pairs; the floor only projects the same 2,048 points.
void fillPolarSample (PolarSampleComponent& view)
{
    view.setSize (width, height);
    view.setVisible (true);
    std::mt19937 random (8);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    for (int i = 0; i < 4096; ++i)
        view.pushSample (value (random), value (random));
}

void timeTicksAndPaints (benchmark::State& state, PolarSampleComponent& view)
{
    // Every tick brings the pairs of one 16 ms frame at 48 kHz (taken in untimed: the analysis
    // thread does that), so the tick has new points to place as it has while audio plays.
    constexpr int pairsPerTick = 768;
    std::mt19937 random (9);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    juce::Image target (juce::Image::ARGB, width, height, true);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < pairsPerTick; ++i)
            view.pushSample (value (random), value (random));
        state.ResumeTiming();
        view.timerCallback();
        juce::Graphics g (target);
        view.paint (g);
    }
}

void BM_PolarSampleTickAndPaint2D (benchmark::State& state)
{
    PolarSampleComponent view;
    fillPolarSample (view);
    timeTicksAndPaints (state, view);
}

void BM_PolarSampleTickAndPaint2DParty (benchmark::State& state)
{
    PolarSampleComponent view;
    fillPolarSample (view);
    view.getPartyButton().setToggleState (true, juce::sendNotificationSync);
    timeTicksAndPaints (state, view);
}

void BM_PolarSampleTickAndPaint3D (benchmark::State& state)
{
    PolarSampleComponent view;
    fillPolarSample (view);
    view.getThreeDButton().setToggleState (true, juce::sendNotificationSync);
    view.setSmoothedLevelForTest (1.0f);
    timeTicksAndPaints (state, view);
}

void BM_PolarSampleProjectionFloor (benchmark::State& state)
{
    PolarSampleComponent view;
    fillPolarSample (view);
    const auto& points = view.getRing().getPoints();
    for (auto _ : state)
    {
        const auto context = PolarFit::makeProjectionContext (width, height, 1.0f, 0.0f, 18.0f, 0.0f, 1.15f);
        float sum = 0.0f;
        for (const auto& p : points)
        {
            const auto [x, y] = context.toScreen (p.left, p.right, 0.5f);
            sum += x + y;
        }
        benchmark::DoNotOptimize (sum);
    }
}

BENCHMARK (BM_PaintSpectrumView)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PolarSampleTickAndPaint2D)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PolarSampleTickAndPaint2DParty)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PolarSampleTickAndPaint3D)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PolarSampleProjectionFloor)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PaintVectorscope)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintPolarLevel)->Unit (benchmark::kMillisecond);
} // namespace analyser_paint_bench
