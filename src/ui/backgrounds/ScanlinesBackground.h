#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Scanlines": thin lines every 6 px scrolling down over a drifting glow band and side glow,
    every eighth line lit in turn, and a soft bar sweeping from top to bottom; the theme's
    colours. */
class ScanlinesBackground : public BackgroundStyleBase
{
public:
    explicit ScanlinesBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};

/** "Scanlines B": the same picture with the fixed colours. */
class ScanlinesBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit ScanlinesBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};
