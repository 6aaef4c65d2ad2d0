#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Starburst": a pulsing glow around a drifting centre with 24 main and 12 finer rays turning
    slowly past the edges; the theme's colours. */
class StarburstRaysBackground : public BackgroundStyleBase
{
public:
    explicit StarburstRaysBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};

/** "Starburst B": the same picture with the fixed colours. */
class StarburstRaysBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit StarburstRaysBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};
