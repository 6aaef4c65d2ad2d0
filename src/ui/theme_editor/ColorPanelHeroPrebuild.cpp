#include "ui/theme_editor/ColorPanel.h"

#include "ui/backgrounds/HeroBackgroundStyle.h"
#include "ui/backgrounds/WaveLayerCache.h"

// The hero wave background keeps a process-wide cache of recoloured wave layers. Building the
// default layer for new seeds here, on the cache's worker, lets the hero styles find it ready
// when the theme broadcast reaches them.
void ColorPanel::prebuildHeroWaveLayer (const Theme::ThemeSeeds& seeds)
{
    HeroBackground::WaveLayerCache::getInstance().buildThemedWaveAsync (HeroBackground::Style::fromTheme (seeds, true, 1.15f), nullptr);
}
