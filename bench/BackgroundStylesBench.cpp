// Background styles at 1,200 x 800: 50 successive frames of each style (phase advanced by one
// 100 ms tick per frame, as the live timer would), against the floor of one plain gradient fill
// of the same image. Time is per 50 frames; items per second are frames per second. Each style
// is drawn through the framework's software renderer (a plug-in's window) and through the
// window renderer (the standalone program's window), which blends the finished frame by rows.
// The live timer allows 100 ms a frame; every style should stay well below 5 ms. The see-through
// styles are also timed as the editor draws them live, over what lies behind them.
#include <benchmark/benchmark.h>

#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/foundation/WindowRenderer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace background_styles_bench
{
constexpr int frameWidth = 1200;
constexpr int frameHeight = 800;
constexpr int framesPerRun = 50;
constexpr float phasePerTick = 0.1f / 60.0f;

void setPhase (juce::Component& style, float phase)
{
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (&style))
        base->setPhase (phase);
    else if (auto* orbs = dynamic_cast<AtmosphericBackgroundCore*> (&style))
        orbs->setPhase (phase);
}

template <class Renderer>
void styleFrames (benchmark::State& state, bool overUnderlay = false)
{
    const auto index = (int) state.range (0);
    auto style = BackgroundStyles::create (static_cast<BackgroundStyle> (index), true);
    style->setSize (frameWidth, frameHeight);
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (style.get()); base != nullptr && overUnderlay)
        base->setUnderlay ([] (juce::Graphics& g) { g.fillAll (juce::Colour (0xff1a1a1a)); });
    juce::Image image (juce::Image::ARGB, frameWidth, frameHeight, true);
    const juce::RectangleList<int> everything (image.getBounds());
    float phase = 0.0f;

    for (auto _ : state)
    {
        for (int frame = 0; frame < framesPerRun; ++frame)
        {
            setPhase (*style, phase);
            phase += phasePerTick;
            Renderer renderer (image, {}, everything);
            juce::Graphics g (renderer);
            style->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }

    state.SetLabel (BackgroundStyles::getDisplayName (index).toStdString());
    state.SetItemsProcessed ((int64_t) framesPerRun * state.iterations());
}
void BM_BackgroundStyleFrames (benchmark::State& state) { styleFrames<juce::LowLevelGraphicsSoftwareRenderer> (state); }
void BM_BackgroundStyleFramesInWindow (benchmark::State& state) { styleFrames<WindowRenderer> (state); }
BENCHMARK (BM_BackgroundStyleFrames)->DenseRange (0, BackgroundStyles::numStyles - 1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BackgroundStyleFramesInWindow)->DenseRange (0, BackgroundStyles::numStyles - 1)->Unit (benchmark::kMillisecond);

// The see-through styles as the editor shows them live: composed over a picture of what lies
// behind them (here a plain fill), which makes the frame opaque.
void BM_SeeThroughStyleFramesOverUnderlay (benchmark::State& state) { styleFrames<WindowRenderer> (state, true); }
BENCHMARK (BM_SeeThroughStyleFramesOverUnderlay)
    ->Arg ((int) BackgroundStyle::Aurora)
    ->Arg ((int) BackgroundStyle::Bokeh)
    ->Arg ((int) BackgroundStyle::AuroraB)
    ->Arg ((int) BackgroundStyle::BokehB)
    ->Unit (benchmark::kMillisecond);

void BM_BackgroundGradientFloor (benchmark::State& state)
{
    juce::Image image (juce::Image::ARGB, frameWidth, frameHeight, true);

    for (auto _ : state)
    {
        for (int frame = 0; frame < framesPerRun; ++frame)
        {
            juce::Graphics g (image);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a0a0a), 0.0f, 0.0f, juce::Colour (0xff3d0246),
                                                     (float) frameWidth, (float) frameHeight, false));
            g.fillAll();
        }
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));
    }

    state.SetLabel ("plain gradient fill");
    state.SetItemsProcessed ((int64_t) framesPerRun * state.iterations());
}
BENCHMARK (BM_BackgroundGradientFloor)->Unit (benchmark::kMillisecond);
} // namespace background_styles_bench
