/*
 * Turns theme seeds into the colours, brightness and shadow lift of a hero picture and describes
 * its embedded wave arts. fromTheme fills a Style; waveNeedsRetint and waveLayerEquals then decide
 * whether the art needs recolouring and whether a finished layer can be reused.
 */
#include "ui/backgrounds/HeroBackgroundStyle.h"

#include "ui/foundation/ThemeEngine.h"

#include <MendoraBinaryData.h>

#include <cmath>

namespace HeroBackground
{
WaveArt waveArt (int number)
{
    switch (number)
    {
        // The values follow WaveArt's field order. Only this art has a placementScale above 0 and
        // so a fixed position; the others are placed along the bottom edge.
        case 1: return { MendoraBinaryData::hero_wave_1_png, MendoraBinaryData::hero_wave_1_pngSize, 1.0f, 0.0f, 0.0f, 0.99974f, -0.305f, 2004.827f, false, false };
        case 2: return { MendoraBinaryData::hero_wave_2_png, MendoraBinaryData::hero_wave_2_pngSize, 1.0f, 0.0f, 350.0f, 0.0f, 0.0f, 0.0f, true, true };
        case 3: return { MendoraBinaryData::hero_wave_3_png, MendoraBinaryData::hero_wave_3_pngSize, 1.0f, 0.0f, 380.0f, 0.0f, 0.0f, 0.0f, true, true };
        case 4: return { MendoraBinaryData::hero_wave_4_png, MendoraBinaryData::hero_wave_4_pngSize, 1.1302f, 0.0f, 420.0f, 0.0f, 0.0f, 0.0f, true, true };
        default: return {};
    }
}

Style Style::fromTheme (const Theme::ThemeSeeds& seeds, bool mirrored, float brightness)
{
    const auto adjusted = Theme::Detail::applyPastelAmount (seeds);

    Style style;
    // The seeds are stored as given, not pastel-adjusted, so the default-set test and the layer
    // comparison see the theme's own values.
    style.seeds = seeds;
    style.mirrored = mirrored;
    style.brightness = brightness;
    style.backgroundColour = Theme::Detail::deriveColour (adjusted, { 0, juce::Colour (0xff060010) });
    style.markColourStart = Theme::Detail::deriveColour (adjusted, { 3, juce::Colour (0xff511ce3) });
    style.markColourEnd = Theme::Detail::deriveColour (adjusted, { 2, juce::Colour (0xffd116ea) });

    const auto lightness = Theme::Detail::perceivedBrightness (style.backgroundColour);
    // lightness keeps the derived background's value even after the colour is replaced here, and
    // shadowLift below uses it.
    if (lightness > 0.5f)
    {
        // Full alpha lets composeFrame use an opaque image.
        style.backgroundColour = seeds.backgroundBase.withAlpha ((juce::uint8) 255);
        style.brightness = 1.0f;
        style.glowColour = adjusted.accentPrimary;
    }
    else
    {
        style.glowColour = Theme::Detail::deriveColour (adjusted, { 2, juce::Colour (0xff650175) });
    }

    // Rises from 0 at lightness 0.08 to 1 at 0.38; 0.23 gives 0.5. Light themes, above 0.5, get 1.
    style.shadowLift = juce::jlimit (0.0f, 1.0f, (lightness - 0.08f) / 0.3f);
    return style;
}

bool Style::waveNeedsRetint() const noexcept
{
    // Brightness 1.15 alone is enough to need a recoloured layer, even with the default seeds.
    return ! (Theme::Detail::isDefaultSeedSet (seeds) && std::abs (brightness - 1.0f) <= 1e-4f && shadowLift <= 1e-4f);
}

bool Style::waveLayerEquals (const Style& other) const noexcept
{
    const auto& a = seeds;
    const auto& b = other.seeds;
    return a.backgroundBase == b.backgroundBase && a.panelTint == b.panelTint && a.accentPrimary == b.accentPrimary
           && a.accentSecondary == b.accentSecondary && std::abs (a.pastelAmount - b.pastelAmount) < 1e-4f
           && std::abs (a.sunlightBasePastel - b.sunlightBasePastel) < 1e-4f
           && std::abs (a.sunlightStackedPastel - b.sunlightStackedPastel) < 1e-4f
           && a.sunlightPanelBacking == b.sunlightPanelBacking && backgroundColour == other.backgroundColour
           && art.data == other.art.data && std::abs (brightness - other.brightness) < 1e-4f
           && std::abs (shadowLift - other.shadowLift) < 1e-4f;
}
} // namespace HeroBackground
