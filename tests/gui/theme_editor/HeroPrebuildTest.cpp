/*
 * Checks which wave art the cache builds layers from when the theme changes under different
 * background styles. BuiltArts hooks into the cache and records the art of each build; the test
 * sets a style, applies two themes through a ColorPanel, then collects the records. A style with a
 * hero picture must build from its own art alone, and one without must build nothing.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"
#include "ui/backgrounds/WaveLayerCache.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/theme_editor/ColorPanel.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace hero_prebuild_test
{
using mendora::test::TemporaryHome;

/** Notes the wave art of every layer the cache builds while it lives. */
struct BuiltArts
{
    BuiltArts()
    {
        // The hook captures this, so the object must stay where it is until its destructor removes
        // the hook.
        HeroBackground::WaveLayerCache::getInstance().setBuildHookForTesting ([this] (const HeroBackground::Style& style)
        {
            const std::lock_guard<std::mutex> scope (mutex);
            arts.push_back (style.art.data);
        });
    }

    ~BuiltArts() { HeroBackground::WaveLayerCache::getInstance().setBuildHookForTesting ({}); }

    std::vector<const void*> takeAll()
    {
        // Waits before locking: a build that reaches the hook needs the mutex to finish.
        HeroBackground::WaveLayerCache::getInstance().waitForRunningBuilds (20000);
        const std::lock_guard<std::mutex> scope (mutex);
        return std::exchange (arts, {});
    }

    std::mutex mutex;
    std::vector<const void*> arts;
};

TEST (ThemeEditorHeroPrebuild, BuildsTheWaveArtOfTheStyleInUseAndNothingForOtherStyles)
{
    TemporaryHome home;
    LocaleManager::getInstance().setTableSource ({});
    LocaleManager::getInstance().loadLocale ("en");
    Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::defaults());
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();
    auto panel = std::make_unique<ColorPanel> (state);
    BuiltArts built;

    const struct
    {
        int style;
        int art; // 0: no hero picture in use
    } cases[] = { { 25, 3 }, { 23, 1 }, { 26, 4 }, { 5, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        // The 27 styles have indices 0 to 26, so index 25 becomes 25 / 26.
        state.getParameter ("backgroundStyle")->setValueNotifyingHost ((float) c.style / 26.0f);
        // Two themes in turn: the second differs from whatever layer the cache holds.
        panel->applyFactoryTheme (1);
        panel->applyFactoryTheme (2);
        const auto arts = built.takeAll();

        if (c.art == 0)
        {
            EXPECT_TRUE (arts.empty());
            continue;
        }

        // Without this, an empty list would pass the loop unchecked.
        EXPECT_FALSE (arts.empty());
        for (const auto* art : arts)
            EXPECT_EQ (art, HeroBackground::waveArt (c.art).data);
    }

    panel.reset();
    Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::defaults());
}
} // namespace hero_prebuild_test
