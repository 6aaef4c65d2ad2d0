#pragma once

#include "ui/foundation/ZezUdeLookAndFeel.h"

// The two line-slider looks of the meter sections share this header: they differ only in the
// thumb of a horizontal slider.

/** Draws a meter section's gain slider as a thin track with eleven tick pairs and a short
    thumb line; the palette's primary text colour, read at every paint. A slider whose
    property "hideSliderThumb" is true shows only its track and ticks. */
class HorizontalLineSliderLookAndFeel : public ZezUdeLookAndFeel
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** The rectangle the thumb fills; empty for a hidden thumb. */
    virtual juce::Rectangle<float> thumbArea (int x, int y, int width, int height, float sliderPos, bool horizontal) const;

    static bool isHorizontalStyle (juce::Slider::SliderStyle style);
};

/** The meter row's variant: a horizontal slider's thumb is a line almost as tall as the row. */
class HorizontalRowLineSliderLookAndFeel : public HorizontalLineSliderLookAndFeel
{
public:
    juce::Rectangle<float> thumbArea (int x, int y, int width, int height, float sliderPos, bool horizontal) const override;
};
