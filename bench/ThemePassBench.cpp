#include "ui/foundation/ThemeEngine.h"
#include "ui/foundation/ThemeManager.h"

#include <benchmark/benchmark.h>

namespace theme_pass_bench
{
// A theme change runs synchronously on the message thread for every step of a slider drag in
// the theme editor: palette rebuild, the palette pass and, on a light background, the
// light-mode table. Alternating two seed sets makes every call an effective change.
Theme::ThemeSeeds darkSeeds (float pastel)
{
    auto s = Theme::ThemeSeeds::firstRun();
    s.pastelAmount = pastel;
    s.sunlightBasePastel = 0.4f;
    return s;
}

Theme::ThemeSeeds lightSeeds (float pastel)
{
    auto s = darkSeeds (pastel);
    s.backgroundBase = juce::Colour (0xffe9edf2u);
    return s;
}

void themeChange (benchmark::State& state, Theme::ThemeSeeds (*make) (float))
{
    auto& manager = Theme::ThemeManager::getInstance();
    int i = 0;
    for (auto _ : state)
    {
        manager.setSeeds (make ((i++ & 1) ? 0.3f : 0.6f));
        benchmark::ClobberMemory();
    }
}

void BM_ThemeChangeDark (benchmark::State& state) { themeChange (state, darkSeeds); }
void BM_ThemeChangeLight (benchmark::State& state) { themeChange (state, lightSeeds); }

void BM_BuildPalette (benchmark::State& state)
{
    const auto seeds = darkSeeds (0.5f);
    for (auto _ : state)
        benchmark::DoNotOptimize (Theme::ThemeEngine::buildPalette (seeds));
}

BENCHMARK (BM_ThemeChangeDark)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ThemeChangeLight)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_BuildPalette)->Unit (benchmark::kMicrosecond);
} // namespace theme_pass_bench
