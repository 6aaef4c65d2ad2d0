#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Diamonds": 12 × 8 diamonds bobbing around their cells, brighter near a wandering focus
    point, each with a small offset shadow; the theme's colours. Also the fallback style for any
    index the style list does not know. */
class DiamondFieldBackground : public BackgroundStyleBase
{
public:
    explicit DiamondFieldBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};

/** "Diamonds B": the same field with the fixed colours, plain bodies and no shadows. */
class DiamondFieldBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit DiamondFieldBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};
