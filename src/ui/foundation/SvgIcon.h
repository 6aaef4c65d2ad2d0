#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Icons are drawn in placeholder colours (black, white and the current primary text and icon
    colours); these functions replace every placeholder by one tint, so one SVG text serves
    every theme and button state. An empty pointer means "no icon". Message thread. */
namespace Theme::SvgIcon
{
/** Parses the SVG text and tints it; empty text, malformed XML or a document that is not SVG
    gives an empty pointer. */
std::unique_ptr<juce::Drawable> createTintedDrawableFromSvg (const juce::String& svgText, juce::Colour tint);

/** A tinted copy of the drawable, which itself stays unchanged; a null source gives an empty
    pointer. */
std::unique_ptr<juce::Drawable> createRetintedCopy (const juce::Drawable* source, juce::Colour tint);
} // namespace Theme::SvgIcon
