#pragma once

#include <juce_graphics/juce_graphics.h>

/*  How well one colour stands out from another, as the WCAG 2 contrast ratio, and the means to
    keep a text colour readable on what is drawn behind it. Pure functions; safe on any thread.
    Alpha is ignored: compose translucent colours over their background first. */

namespace Theme::Contrast
{
/** Body text needs 4.5:1 against its background, large text (and non-text marks) 3:1: the
    WCAG 2 level AA minimums, which hold for readers with moderately low vision and for
    screens seen in glare. */
inline constexpr float bodyTextRatio = 4.5f;
inline constexpr float largeTextRatio = 3.0f;

/** WCAG relative luminance of the colour's sRGB channels: 0 (black) to 1 (white). */
float relativeLuminance (juce::Colour colour);

/** (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 (equal) to 21 (black on white). */
float ratio (juce::Colour first, juce::Colour second);

/** The same hue and HSL saturation with the lightness mirrored: dark text becomes light text of
    the same standing and the other way round (primary, secondary and hint stay apart). */
juce::Colour mirroredLightness (juce::Colour colour);

/** The text colour itself when it reaches the ratio on the background; otherwise the same hue
    with its HSL lightness mirrored (dark text turns light, light text dark) when that reaches it;
    otherwise that colour made lighter or darker (the direction that can reach the ratio, or
    else the one that comes closer) just far enough, ending at white or black. Alpha is kept. */
juce::Colour readableOn (juce::Colour text, juce::Colour background, float minimumRatio = bodyTextRatio);
} // namespace Theme::Contrast
