#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** JUCE's single-line text editor paints its line into a box as tall as the font's ascent plus
    descent and clips what reaches below it. The interface typeface declares less descent than
    its g, j, p, q and y reach (by almost two pixels at 16 px), so a field would cut their tails. */
namespace SingleLineFieldFont
{
/** Gives the editor the font, drawn from a typeface that declares its deepest descender as its
    descent, so the line's box holds the tails. The baseline then sits higher in that box; the
    top indent grows by as much, so the text stays where the font at the given indent puts it. */
void applyTo (juce::TextEditor& editor, const juce::Font& font, int topIndent);

/** How far the typeface's glyphs reach below the baseline, in font heights (the deepest
    descender of the letters and marks that have one). */
float deepestDescent (juce::Typeface& typeface);
} // namespace SingleLineFieldFont
