/*
 * Paints a linear slider, lying or standing, as a rounded track, a value bar and a round thumb, in
 * that order so that each covers the one before. The bar runs from barOrigin to the thumb, so the
 * same steps serve ranges that start at zero and ranges that cross it.
 */
#include "ui/theme_editor/ThemeEditorSliderLookAndFeel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

namespace ThemeEditor
{
// A range of -100 to 100 starts its bar in the middle; 0 to 100 fails the strict test but starts
// at its minimum, which is 0 as well.
float SliderLookAndFeel::barOrigin (juce::Slider& slider)
{
    const auto zeroInside = slider.getMinimum() < 0.0 && slider.getMaximum() > 0.0;
    return (float) slider.getPositionOfValue (zeroInside ? 0.0 : slider.getMinimum());
}

void SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                          float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool horizontal = slider.isHorizontal();
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat();
    const auto along = [&] (float position)
    { return horizontal ? juce::Point<float> (position, area.getCentreY()) : juce::Point<float> (area.getCentreX(), position); };
    // A standing slider starts at the bottom, where its low values are.
    const auto start = horizontal ? juce::Point<float> (area.getX(), area.getCentreY()) : juce::Point<float> (area.getCentreX(), area.getBottom());
    const auto end = horizontal ? juce::Point<float> (area.getRight(), area.getCentreY()) : juce::Point<float> (area.getCentreX(), area.getY());

    const auto thickness = horizontal ? area.getHeight() : area.getWidth();
    // A 28 px high slider would give 8.4 and is held to 4; one of 10 px gets 3.
    const auto trackWidth = juce::jmin (0.3f * thickness, 4.0f);
    const juce::PathStrokeType rounded (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.startNewSubPath (start);
    track.lineTo (end);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.strokePath (track, rounded);

    const auto thumb = along (sliderPos);
    if (slider.isEnabled())
    {
        const auto origin = along (barOrigin (slider));
        // With its rounded ends even a bar of no length would leave a dot, so none is drawn at the
        // origin.
        if (origin.getDistanceFrom (thumb) > 0.5f)
        {
            juce::Path bar;
            bar.startNewSubPath (origin);
            bar.lineTo (thumb);
            g.setColour (slider.findColour (juce::Slider::trackColourId));
            g.strokePath (bar, rounded);
        }
    }

    const auto disc = juce::Rectangle<float> (thumbDiameter, thumbDiameter).withCentre (thumb);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (disc);
    g.setColour (TemplateConstantsV2::QuorvaleDataViz::SLIDER_THUMB_FILL);
    // Half the line width as inset keeps the rim inside the disc.
    g.drawEllipse (disc.reduced (0.6f), 1.2f);
}
} // namespace ThemeEditor
