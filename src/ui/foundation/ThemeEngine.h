#pragma once

#include "ui/foundation/ThemePalette.h"
#include "ui/foundation/ThemeSeeds.h"

/*  Colour arithmetic that turns seeds into colours. Pure functions: no state, no locks; safe
    on any thread. Hue, saturation and brightness are those of juce::Colour (HSB). */

namespace Theme
{
namespace Detail
{
    /** Lifts dark seed colours toward pastel by the seeds' pastel amount; light backgrounds
        (brightness above 0.5) switch the adjustment off for all four colours. */
    ThemeSeeds applyPastelAmount (ThemeSeeds seeds);

    /** Carries the template's offset from its seed's default over onto the user's seed.
        Expects seeds that have been through applyPastelAmount. */
    juce::Colour deriveColour (const ThemeSeeds& seeds, const ThemeRecipe& recipe);

    /** True when the seeds are the default seeds: every template then comes back unchanged. */
    bool isDefaultSeedSet (const ThemeSeeds& seeds);

    /** Backing-fill adjustment for bright surroundings: v above 0 bleaches and lifts the
        colour, below 0 deepens it (limited to -1..1); the result has the given alpha. */
    juce::Colour applySunlight (juce::Colour colour, float v, juce::uint8 alpha);

    /** sqrt(0.241 r² + 0.691 g² + 0.068 b²) of the colour bytes scaled to 0..1. */
    float perceivedBrightness (juce::Colour colour);

    /** White text on fills darker than 0.55 perceived brightness, else 0xff111827. */
    juce::Colour legibleTextColour (juce::Colour fill);

    /** The dialogs' contrast choice: the reference light text (TemplateConstantsV2Default
        Text::PRIMARY) on fills below 0.55 perceived brightness, else the reference dark
        text (CorePalette::NEAR_BLACK). It depends on the fill only, never on the theme. */
    juce::Colour contrastTextColour (juce::Colour fill);

    /** The light-mode test of a background seed: brightness (max channel / 255) above 0.5. */
    bool isLightBackground (juce::Colour backgroundBase);

    /** Limits to 0..1; a value that is not a number becomes 0. */
    float clamp01 (float x);
} // namespace Detail

namespace ThemeEngine
{
    /** The 22-colour palette for the given raw seeds (the pastel adjustment is applied here). */
    ThemePalette buildPalette (const ThemeSeeds& seeds);
} // namespace ThemeEngine
} // namespace Theme
