#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Stripes": thin diagonal stripes sliding across two soft glows, crossed by a sparser set at
    the opposite angle; the theme's colours. */
class DiagonalStripesBackground : public BackgroundStyleBase
{
public:
    explicit DiagonalStripesBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};

/** "Stripes B": the same stripes with the fixed colours. */
class DiagonalStripesBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit DiagonalStripesBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};
