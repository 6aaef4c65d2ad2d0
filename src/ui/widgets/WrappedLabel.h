#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A label whose text is broken into lines at blanks, as many as its height holds, and drawn at
    its own left edge. A plain label squeezes a long text into the lines its height allows by its
    own rule, which breaks words apart, squeezes each line by a different amount or shortens the
    text. Here every line has the same horizontal scale: the widest, down to the label's minimum
    horizontal scale, at which the text fits in the lines. A word wider than the line (or a text
    without blanks, as Japanese is) is broken between its characters. */
class WrappedLabel : public juce::Label
{
public:
    void paint (juce::Graphics& g) override;

    /** The text's lines for a width, left-aligned, top-left at the origin (2 px above the first
        line leave room for accents over capitals, which rise above the font's ascent). */
    static juce::GlyphArrangement layOut (const juce::String& text, const juce::Font& font, float width);

    /** The height that the text's lines take at the width, unsqueezed. */
    static int heightFor (const juce::String& text, const juce::Font& font, float width);

    /** The number of lines in a laid-out text. */
    static int countLines (const juce::GlyphArrangement& lines);
};
