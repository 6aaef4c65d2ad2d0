#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

/** "Bokeh": ten out-of-focus light discs drifting over a dark diagonal gradient, under a soft
    vignette; the theme's colours. */
class BokehBlurBackground : public BackgroundStyleBase
{
public:
    explicit BokehBlurBackground (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};

/** "Bokeh B": the same discs with the fixed colours and another vignette colour. */
class BokehBlurBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit BokehBlurBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}
    void paint (juce::Graphics& g) override;
};
