#include "ui/foundation/ThemeManager.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/PaletteRules.h"
#include "ui/foundation/ThemeEngine.h"

/*  The light-mode pass: the light column of the palette table, run last in every pass with a
    light background (a later dark pass rewrites all of it again), then the manager's own
    palette taken from the light colours. */

namespace Theme
{
namespace TC = TemplateConstantsV2;

void ThemeManager::applyLightModeOverrides()
{
    // The light formulas use the raw seeds: the pastel adjustment never applies to a light
    // background.
    applyPaletteTable (PalettePass::lightMode, { seeds, seeds, palette });

    // The manager's own palette follows the light colours; success, warning and danger keep
    // their built values.
    palette.darkBg = TC::CorePalette::DARK_BG;
    palette.darkBgRaised = TC::CorePalette::DARK_BG_RAISED;
    palette.darkPurpleBlack = TC::CorePalette::DARK_PURPLE_BLACK;
    palette.backgroundColor1 = TC::MasterTint::BACKGROUND_COLOR_1;
    palette.darkNavy = TC::CorePalette::DARK_NAVY;
    palette.borderAccent1 = TC::MasterTint::BORDER_ACCENT_1;
    palette.borderGray = TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x2e);
    palette.textPrimary = TC::Text::PRIMARY;
    palette.textSecondary = TC::Text::SECONDARY;
    palette.textHint = TC::Text::HINT;
    palette.accentPink = TC::CorePalette::ACCENT_PINK;
    palette.accentPinkBright = TC::CorePalette::ACCENT_PINK_BRIGHT;
    palette.accentPurple = TC::CorePalette::ACCENT_PURPLE;
    palette.hoverPurple = TC::CorePalette::HOVER_PURPLE;
    palette.purpleMagenta = TC::CorePalette::PURPLE_MAGENTA;
    palette.leftChannel = TC::CorePalette::LEFT_CHANNEL;
    palette.rightChannel = TC::CorePalette::RIGHT_CHANNEL;
    palette.waveformPurple = TC::CorePalette::WAVEFORM_PURPLE;
    palette.waveformPink = TC::CorePalette::WAVEFORM_PINK;
}
} // namespace Theme
