#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** JUCE 7 on Linux draws every glyph from one typeface (no per-glyph fallback), so the
    interface uses a sans-serif family that covers Latin, Cyrillic and Japanese. */
namespace UiTypeface
{
/** The first installed family of the preferred list, or empty when none is installed. */
juce::String preferredFamily();

/** Makes the family the look's default sans-serif typeface (no change when none is found). */
void applyTo (juce::LookAndFeel& lookAndFeel);

/** Text is drawn with the typeface that the default look-and-feel picks, whatever look a
    component has; this makes the family that default, once per process. The application's
    looks call it when built. It belongs before any text is drawn: JUCE keeps the lines it has
    laid out keyed by the font's name, not its typeface, and a change of typeface leaves them.
    Message thread. */
void installAsDefault();
} // namespace UiTypeface
