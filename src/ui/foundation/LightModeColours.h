#pragma once

#include "ui/foundation/ThemeSeeds.h"

namespace Theme
{
/** The colour formulas of the light-mode table, computed from the raw seeds (the pastel
    adjustment never applies to a light background). Every result is opaque. */
class LightModeColours
{
public:
    explicit LightModeColours (const ThemeSeeds& seeds);

    /** The seed's hue at brightness v with its saturation kept within 0.46..0.92; seeds too
        grey (or black) to carry a hue give one fixed grey instead. */
    juce::Colour accent (juce::Colour seed, float v) const;

    /** A surface dv away from the background's brightness, in its hue at low saturation,
        mixed by k towards a faint panel-tint wash dt away from that brightness. */
    juce::Colour surface (float dv, float dt, float k) const;

    /** A darker control shade in the background's hue, never below brightness 0.18. */
    juce::Colour shade (float ks, float dv) const;

    /** Row and table shades. */
    juce::Colour tone (float dv) const;

    /** Glow of the atmospheric backgrounds: a surface mixed by k towards an accent glow. */
    juce::Colour atmosphere (juce::Colour seed, float v, float k) const;

private:
    float hb, sb, vb;
    float ht, st;
    bool tintIsBlack;
};
} // namespace Theme
