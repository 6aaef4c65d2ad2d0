#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/** The shared palette colours the theme editor follows when it recolours open editors: a fixed
    list in a fixed order, so that two snapshots pair each colour's old and new value. */
namespace TrackedPaletteColours
{
inline constexpr size_t count = 373;

const std::array<const juce::Colour*, count>& list();

/** The current values, in list order. */
std::vector<juce::Colour> snapshot();
} // namespace TrackedPaletteColours
