#pragma once

#include <juce_core/juce_core.h>

/** Built-in 24 x 24 icon documents of the widgets. The white-filled ones are tinted through
    the SVG icon helper; the arrow and lock paths have no fill, so they are opaque black. */
namespace WidgetIcons
{
juce::String power();
juce::String chevronDown();
juce::String chevronUp();
juce::String wideChevronDown();
juce::String copy();
juce::String undo();
juce::String redo();
juce::String arrowRight();
juce::String padlock();
/** The close cross of drawers and panels. */
juce::String closeCross();
} // namespace WidgetIcons
