#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Matrix": a 24 px grid of small dots over two drifting glows; ripples travelling out from
    the glow centres make the dots breathe in size, opacity and colour. The theme's colours. */
class DotMatrixBackground : public BackgroundStyleBase
{
public:
    explicit DotMatrixBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};

/** "Matrix B": the same grid with the fixed colours. */
class DotMatrixBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit DotMatrixBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};
