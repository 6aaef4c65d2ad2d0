#pragma once

#include <juce_graphics/juce_graphics.h>

/** Blending one colour over a span of pixels through their coverage levels, four pixels at a
    time where the processor allows, with the framework's own pixel arithmetic: every pixel ends
    as juce::PixelARGB::blend (colour, level) leaves it (blend (colour) at level 255), so a view
    that fills its data this way paints the same pixels as it did pixel by pixel. */
namespace CoverageBlend
{
/** Blends colour over count pixels; levels[i] is pixel i's coverage (0 leaves it alone, 255
    covers it). With clipLevels, each level is first scaled by the clip's: level * (clip + 1) / 256. */
void blendColour (juce::PixelARGB* pixels, juce::PixelARGB colour, const juce::uint8* levels, const juce::uint8* clipLevels,
                  int count) noexcept;
} // namespace CoverageBlend
