#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Rings": three sets of thin rings expanding slowly from drifting centres over two glows,
    like ripples on water; the theme's colours. */
class ConcentricRingsBackground : public BackgroundStyleBase
{
public:
    explicit ConcentricRingsBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};

/** "Rings B": the same rings with the fixed colours. */
class ConcentricRingsBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit ConcentricRingsBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};
