#include "ui/theme_editor/ColorPanel.h"

// The hero wave background keeps a process-wide cache of recoloured wave layers. Building the
// default layer for new seeds here, on the cache's worker, lets the hero styles find it ready
// when the theme broadcast reaches them: the cache is asked for the mirrored layer at
// brightness 1.15 of HeroBackground::Style::fromTheme (seeds, true, 1.15f), with no callback.
// Until the backgrounds provide that cache there is nothing to build.
void ColorPanel::prebuildHeroWaveLayer (const Theme::ThemeSeeds& seeds)
{
    juce::ignoreUnused (seeds);
}
