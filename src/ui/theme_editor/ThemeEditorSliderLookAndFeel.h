#pragma once

#include "ui/foundation/ZezUdeLookAndFeel.h"

namespace ThemeEditor
{
/** The application look with the theme editor's own linear sliders: the thumb sits on its track
    and the value bar grows from zero, so a range around zero (the backing pastel amounts, -100 to
    +100 %) shows an empty bar at 0 % and fills to the left for negative values. Track, bar and
    thumb take the slider's background, track and thumb colours. The owner installs it on its
    sliders and resets them to no look in its destructor. */
class SliderLookAndFeel : public ZezUdeLookAndFeel
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** Where the value bar starts: the position of 0 when the range holds it, else of its minimum. */
    static float barOrigin (juce::Slider& slider);

    /** The thumb's diameter: it must stay larger than the track it sits on. */
    static constexpr float thumbDiameter = 12.0f;
};
} // namespace ThemeEditor
