// Drawing a window-sized picture at a whole-pixel position onto the window's 32-bit picture, as
// every repaint of an animated background does for the background frame (24-bit, opaque) and for
// each panel's cached picture (32-bit, translucent): the framework's software renderer against
// the window renderer, in one run. Time is per draw at 960 x 808 (the editor's default size).
#include <benchmark/benchmark.h>

#include "ui/foundation/WindowRenderer.h"

namespace window_renderer_bench
{
constexpr int pictureWidth = 960;
constexpr int pictureHeight = 808;

juce::Image panelPicture (juce::Image::PixelFormat format)
{
    // A panel: transparent margins, an opaque body, a translucent frosted band.
    juce::Image picture (format, pictureWidth, pictureHeight, true, juce::SoftwareImageType());
    juce::Graphics g (picture);
    g.setColour (juce::Colour (0xff20242c));
    g.fillRoundedRectangle (40.0f, 30.0f, (float) pictureWidth - 80.0f, (float) pictureHeight - 60.0f, 18.0f);
    g.setColour (juce::Colour (0x8040a0ff));
    g.fillRect (0, 300, pictureWidth, 200);
    return picture;
}

template <class Renderer>
void drawPicture (benchmark::State& state, juce::Image::PixelFormat format)
{
    const auto picture = panelPicture (format);
    juce::Image window (juce::Image::ARGB, pictureWidth, pictureHeight, true, juce::SoftwareImageType());
    const juce::RectangleList<int> everything (window.getBounds());

    for (auto _ : state)
    {
        Renderer renderer (window, {}, everything);
        juce::Graphics g (renderer);
        g.drawImageAt (picture, 0, 0);
        benchmark::DoNotOptimize (window.getPixelAt (10, 10));
    }
    state.SetItemsProcessed (state.iterations());
}

void BM_WindowPicture32BitFramework (benchmark::State& state) { drawPicture<juce::LowLevelGraphicsSoftwareRenderer> (state, juce::Image::ARGB); }
void BM_WindowPicture32BitRowLoops (benchmark::State& state) { drawPicture<WindowRenderer> (state, juce::Image::ARGB); }
void BM_WindowPicture24BitFramework (benchmark::State& state) { drawPicture<juce::LowLevelGraphicsSoftwareRenderer> (state, juce::Image::RGB); }
void BM_WindowPicture24BitRowLoops (benchmark::State& state) { drawPicture<WindowRenderer> (state, juce::Image::RGB); }
BENCHMARK (BM_WindowPicture32BitFramework)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_WindowPicture32BitRowLoops)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_WindowPicture24BitFramework)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_WindowPicture24BitRowLoops)->Unit (benchmark::kMicrosecond);
} // namespace window_renderer_bench
