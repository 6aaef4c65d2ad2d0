/*
 * Draws linear sliders as a thin rounded track, eleven pairs of tick marks and a short thumb line.
 * drawLinearSlider reduces the slider style to horizontal or not, paints the track and ticks, then
 * asks the virtual thumbArea where the thumb goes, so a subclass changes the thumb by overriding
 * that one method. Nothing is cached between paints.
 */
#include "ui/analysers/meters/LineSliderLookAndFeels.h"

#include "ui/constants/TemplateConstantsV2.h"

namespace Palette = TemplateConstantsV2;

// Styles not listed here, such as LinearVertical and LinearBarVertical, are drawn as vertical.
bool HorizontalLineSliderLookAndFeel::isHorizontalStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
        || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

// Centres the 3 px line on sliderPos: at 50 it spans 48.5 to 51.5. A vertical slider's thumb
// overhangs the given area by 2 px on both sides.
juce::Rectangle<float> HorizontalLineSliderLookAndFeel::thumbArea (int x, int y, int width, int height, float sliderPos,
                                                                   bool horizontal) const
{
    if (! horizontal)
        return { (float) x - 2.0f, sliderPos - 1.5f, (float) width + 4.0f, 3.0f };

    const float cy = (float) y + (float) height * 0.5f;
    return { sliderPos - 1.5f, cy - 6.0f, 3.0f, 12.0f };
}

juce::Rectangle<float> HorizontalRowLineSliderLookAndFeel::thumbArea (int x, int y, int width, int height, float sliderPos,
                                                                      bool horizontal) const
{
    if (! horizontal)
        return HorizontalLineSliderLookAndFeel::thumbArea (x, y, width, height, sliderPos, horizontal);

    const float cy = (float) y + (float) height * 0.5f;
    // Leaves 2 px above and below until the 26 px cap: a height of 20 gives 16, a height of 40
    // gives 26. Under 4 px h turns negative, so the returned height is clamped to zero.
    const float h = juce::jmin ((float) height - 4.0f, 26.0f);
    return { sliderPos - 1.5f, cy - h * 0.5f, 3.0f, juce::jmax (h, 0.0f) };
}

void HorizontalLineSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                        float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const bool horizontal = isHorizontalStyle (style);
    const auto primary = Palette::Text::PRIMARY;

    // A quarter of the cross size, at most 3 px: 8 px gives 2, and 12 px or more gives 3.
    const float thickness = juce::jmin (0.25f * (float) (horizontal ? height : width), 3.0f);
    const float cx = (float) x + (float) width * 0.5f;
    const float cy = (float) y + (float) height * 0.5f;

    const auto track = horizontal ? juce::Rectangle<float> ((float) x, cy - thickness * 0.5f, (float) width, thickness)
                                  : juce::Rectangle<float> (cx - thickness * 0.5f, (float) y, thickness, (float) height);
    g.setColour (primary.withAlpha ((juce::uint8) 0x38));
    g.fillRoundedRectangle (track, 3.0f);

    g.setColour (primary.withAlpha ((juce::uint8) 0x99));
    const float start = (float) (horizontal ? x : y);
    const float length = (float) (horizontal ? width : height);
    for (int i = 0; i <= 10; ++i)
    {
        const float p = start + length * (float) i / 10.0f;
        if (horizontal)
        {
            g.fillRect (p, cy + 7.0f, 1.0f, 6.0f);
            g.fillRect (p, cy - 13.0f, 1.0f, 6.0f);
        }
        else
        {
            g.fillRect (cx + 7.0f, p, 6.0f, 1.0f);
            g.fillRect (cx - 13.0f, p, 6.0f, 1.0f);
        }
    }

    if ((bool) slider.getProperties().getWithDefault ("hideSliderThumb", false))
        return;

    const auto thumb = thumbArea (x, y, width, height, sliderPos, horizontal);
    g.fillRoundedRectangle (thumb, 1.5f);
    g.drawRoundedRectangle (thumb, 1.5f, 0.8f);
}
