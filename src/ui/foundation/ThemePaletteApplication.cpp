#include "ui/foundation/ThemeManager.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/PaletteRules.h"
#include "ui/foundation/ThemeEngine.h"

/*  The palette pass: rewrites every theme-dependent shared colour from the seeds and the
    palette through the dark column of the palette table, then, on a light background, the
    light-mode pass. The result depends only on the seeds. */

namespace Theme
{
void ThemeManager::applyPaletteToTemplateConstantsV2()
{
    const auto adjusted = Detail::applyPastelAmount (seeds);
    applyPaletteTable (PalettePass::dark, { seeds, adjusted, palette });
    TemplateConstantsV2::RoundedPanel::MOBILE_BACKING_ENABLED = seeds.sunlightPanelBacking;

    if (Detail::isLightBackground (seeds.backgroundBase))
        applyLightModeOverrides();
}
} // namespace Theme
