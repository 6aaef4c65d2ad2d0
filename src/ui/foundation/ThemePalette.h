#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Theme
{
/** How one colour follows the seeds: the seed that drives it (0 background base, 1 panel
    tint, 2 primary accent, 3 secondary accent; anything else acts as 0) and its designed
    colour under the default seeds. */
struct ThemeRecipe
{
    int source = 0;
    juce::Colour templateColour;
};

/** The 22 colours derived from the seeds, read directly by panel painters. */
struct ThemePalette
{
    juce::Colour darkBg;
    juce::Colour darkBgRaised;
    juce::Colour darkPurpleBlack;
    juce::Colour backgroundColor1;
    juce::Colour darkNavy;
    juce::Colour borderAccent1;
    juce::Colour borderGray;
    juce::Colour textPrimary;
    juce::Colour textSecondary;
    juce::Colour textHint;
    juce::Colour accentPink;
    juce::Colour accentPinkBright;
    juce::Colour accentPurple;
    juce::Colour hoverPurple;
    juce::Colour purpleMagenta;
    juce::Colour success;
    juce::Colour warningOrange;
    juce::Colour danger;
    juce::Colour leftChannel;
    juce::Colour rightChannel;
    juce::Colour waveformPurple;
    juce::Colour waveformPink;
};
} // namespace Theme
