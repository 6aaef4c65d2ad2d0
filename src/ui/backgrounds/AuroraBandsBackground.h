#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Aurora": five translucent bands undulating across a dark vertical gradient, with a faint
    glow along the top edge; the theme's colours. */
class AuroraBandsBackground : public BackgroundStyleBase
{
public:
    explicit AuroraBandsBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;

    /** Where band 0 … 4 lies at a phase, before its edge ripple: top line and thickness in
        pixels for the height, and its opacity. */
    struct Band
    {
        float top, thickness, opacity;
    };
    static Band bandAt (int band, float phase, float height) noexcept;
};

/** "Aurora B": the same bands with the fixed colours. */
class AuroraBandsBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit AuroraBandsBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};
