#include "ui/theme_editor/ColorPanel.h"

#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/backgrounds/HeroBackground.h"

// The hero wave background keeps a process-wide cache of recoloured wave layers. Building the
// layer of the hero picture in use for new seeds here, on the cache's worker, lets it find the
// layer ready when the theme broadcast reaches it. No hero picture in use: nothing to build.
void ColorPanel::prebuildHeroWaveLayer (const Theme::ThemeSeeds& seeds, int backgroundStyleIndex)
{
    if (const auto art = BackgroundStyles::heroWaveArtNumber (backgroundStyleIndex); art > 0)
        HeroBackground::prebuildWaveLayer (seeds, HeroBackground::waveArt (art));
}
