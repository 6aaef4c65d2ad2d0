#pragma once

#include <juce_graphics/juce_graphics.h>

/** Recolours artwork to the theme without knowing it in advance: find the image's two dominant
    hues (a darker and a lighter anchor) from a hue histogram, then move every colourful pixel's
    hue and saturation from the anchors toward two target colours and scale its brightness.
    Pure functions on images that are never modified: results are new images. Any thread. */
namespace BackgroundImageRecolorer
{
struct Anchor
{
    juce::Colour colour { juce::Colours::black };
    float hue = 0.0f;
    float saturation = 0.0f;
    float brightness = 0.0f;
    /** Summed colourfulness (saturation × brightness) of the pixels behind it; 0 = no anchor. */
    float weight = 0.0f;
};

struct SampledAnchors
{
    Anchor dark;
    Anchor light;
};

/** The two dominant hues of every fourth pixel of every fourth row. When no hue stands 30° or
    more apart from the strongest, the strongest hue's pixels are split at brightness 0.35. */
SampledAnchors sampleAnchors (const juce::Image& image);

/** The image with hues and saturations moved from the anchors toward the targets and the
    brightness scaled by strength; neutral pixels (grey, black, transparent) only take the
    strength. Anchors without weight or saturation give back the input image itself. */
juce::Image recolor (const juce::Image& image, const SampledAnchors& anchors, juce::Colour targetDark,
                     juce::Colour targetLight, float strength);
} // namespace BackgroundImageRecolorer
