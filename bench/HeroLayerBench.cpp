// Hero wave layers: building each art's recoloured layer for a non-default theme (anchor
// sampling included once per art, as the cache memoises it), and the synchronous default-theme
// build an editor does at creation, against the floor of a plain per-pixel HSB round trip of
// the same image through juce::Colour.
#include <benchmark/benchmark.h>

#include "ui/backgrounds/HeroBackgroundStyle.h"
#include "ui/backgrounds/WaveLayerCache.h"

namespace hero_layer_bench
{
Theme::ThemeSeeds userSeeds()
{
    auto seeds = Theme::ThemeSeeds::defaults();
    seeds.backgroundBase = juce::Colour (0xff101808);
    seeds.panelTint = juce::Colour (0xff1e5a2a);
    seeds.accentPrimary = juce::Colour (0xffff8a1e);
    seeds.accentSecondary = juce::Colour (0xff1ec8ff);
    return seeds;
}

void BM_HeroLayerUserTheme (benchmark::State& state)
{
    auto style = HeroBackground::Style::fromTheme (userSeeds(), true, 1.15f);
    style.art = HeroBackground::waveArt ((int) state.range (0));
    auto& cache = HeroBackground::WaveLayerCache::getInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize (cache.buildThemedWave (style));
    state.SetLabel ("art " + std::to_string (state.range (0)));
}
BENCHMARK (BM_HeroLayerUserTheme)->DenseRange (1, 4)->Unit (benchmark::kMillisecond);

void BM_HeroLayerDefaultThemeAtCreation (benchmark::State& state)
{
    auto style = HeroBackground::Style::fromTheme (Theme::ThemeSeeds::defaults(), true, 1.15f);
    style.art = HeroBackground::waveArt (3); // the default style's art
    auto& cache = HeroBackground::WaveLayerCache::getInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize (cache.buildThemedWave (style));
    state.SetLabel ("art 3, brightness 1.15");
}
BENCHMARK (BM_HeroLayerDefaultThemeAtCreation)->Unit (benchmark::kMillisecond);

void BM_HeroLayerHsbRoundTripFloor (benchmark::State& state)
{
    const auto art = HeroBackground::decodeArt (HeroBackground::waveArt ((int) state.range (0)));
    for (auto _ : state)
    {
        auto copy = art.createCopy();
        const juce::Image::BitmapData data (copy, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < data.height; ++y)
            for (int x = 0; x < data.width; ++x)
            {
                const auto c = data.getPixelColour (x, y);
                float h, s, v;
                c.getHSB (h, s, v);
                data.setPixelColour (x, y, juce::Colour::fromHSV (h, s, v, c.getFloatAlpha()));
            }
        benchmark::DoNotOptimize (copy);
    }
    state.SetLabel ("art " + std::to_string (state.range (0)));
}
BENCHMARK (BM_HeroLayerHsbRoundTripFloor)->DenseRange (1, 4)->Unit (benchmark::kMillisecond);
} // namespace hero_layer_bench
