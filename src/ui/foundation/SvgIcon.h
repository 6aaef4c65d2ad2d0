#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Theme::SvgIcon
{
/** Drawable parsed from the SVG text with opaque black, white, Text::PRIMARY and
    Button::ICON_COLOR replaced by the tint; null when the text is empty or does not parse. */
std::unique_ptr<juce::Drawable> createTintedDrawableFromSvg (const juce::String& svg, juce::Colour tint);

/** Copy of the drawable with the same four colours replaced by the tint; null for null. */
std::unique_ptr<juce::Drawable> createRetintedCopy (const juce::Drawable* drawable, juce::Colour tint);
} // namespace Theme::SvgIcon
