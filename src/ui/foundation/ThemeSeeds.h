#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Theme
{
/** The eight user-chosen values from which the whole palette follows. */
struct ThemeSeeds
{
    juce::Colour backgroundBase;
    juce::Colour panelTint;
    juce::Colour accentPrimary;
    juce::Colour accentSecondary;
    float pastelAmount = 0.0f;          // 0..1, clamped where used
    float sunlightBasePastel = 0.0f;    // -1..1: richer below 0, more pastel above
    float sunlightStackedPastel = 0.0f; // -1..1, the same for stacked cards
    bool sunlightPanelBacking = false;  // the stronger panel fill for glare

    /** The default seeds: the reference palette's background, panel tint and two accents. */
    static ThemeSeeds defaults();

    /** The seeds a first run starts from when nothing is stored. */
    static ThemeSeeds firstRun();

    /** The same seeds with every float that is not a number replaced by its default (0) and
        every infinite one by the end of its range, so that values read from a stored tree or
        file can never poison the colour arithmetic or the equality test of setSeeds. */
    ThemeSeeds withFiniteValues() const;
};
} // namespace Theme
