#include "ui/foundation/ColourContrast.h"

#include <cmath>

namespace Theme::Contrast
{
namespace
{
float linearChannel (juce::uint8 value)
{
    const float c = (float) value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow ((c + 0.055f) / 1.055f, 2.4f);
}

/** The colour with its HSB brightness moved toward 1 (lighter) or 0 (darker) by the share t;
    lightening also drains the saturation, so that the end point is white. */
juce::Colour shifted (juce::Colour colour, bool lighter, float t)
{
    const auto hue = colour.getHue(), saturation = colour.getSaturation(), brightness = colour.getBrightness();
    if (lighter)
        return juce::Colour::fromHSV (hue, saturation * (1.0f - t), brightness + (1.0f - brightness) * t, colour.getFloatAlpha());
    return juce::Colour::fromHSV (hue, saturation, brightness * (1.0f - t), colour.getFloatAlpha());
}
} // namespace

juce::Colour mirroredLightness (juce::Colour colour)
{
    float hue = 0.0f, saturation = 0.0f, lightness = 0.0f;
    colour.getHSL (hue, saturation, lightness);
    return juce::Colour::fromHSL (hue, saturation, 1.0f - lightness, colour.getFloatAlpha());
}

float relativeLuminance (juce::Colour colour)
{
    return 0.2126f * linearChannel (colour.getRed()) + 0.7152f * linearChannel (colour.getGreen())
           + 0.0722f * linearChannel (colour.getBlue());
}

float ratio (juce::Colour first, juce::Colour second)
{
    const auto a = relativeLuminance (first), b = relativeLuminance (second);
    return (juce::jmax (a, b) + 0.05f) / (juce::jmin (a, b) + 0.05f);
}

juce::Colour readableOn (juce::Colour text, juce::Colour background, float minimumRatio)
{
    if (ratio (text, background) >= minimumRatio)
        return text;

    const auto mirrored = mirroredLightness (text);
    if (ratio (mirrored, background) >= minimumRatio)
        return mirrored;
    text = mirrored;

    // White and black bound what each direction can reach.
    const auto reachLighter = ratio (juce::Colours::white, background);
    const auto reachDarker = ratio (juce::Colours::black, background);
    const bool lighter = reachLighter >= minimumRatio ? (reachDarker < minimumRatio || relativeLuminance (text) >= relativeLuminance (background))
                                                      : reachLighter >= reachDarker;

    // The ratio grows with t in the chosen direction: halve the interval down to a fine step.
    float low = 0.0f, high = 1.0f;
    for (int step = 0; step < 16; ++step)
    {
        const float middle = 0.5f * (low + high);
        if (ratio (shifted (text, lighter, middle), background) >= minimumRatio)
            high = middle;
        else
            low = middle;
    }
    return shifted (text, lighter, high);
}
} // namespace Theme::Contrast
