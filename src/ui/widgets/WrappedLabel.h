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

    /** Draws any label's text in the font as this class does (for labels a framework component
        makes, through a look-and-feel), lines aligned to the label's horizontal justification. */
    static void drawLines (juce::Graphics& g, const juce::Label& label, const juce::Font& labelFont);

    /** The text's lines for a width, left-aligned unless told otherwise, top-left at the origin
        (2 px above the first line leave room for accents over capitals, which rise above the
        font's ascent). */
    static juce::GlyphArrangement layOut (const juce::String& text, const juce::Font& font, float width,
                                          juce::Justification horizontal = juce::Justification::left);

    /** The height that the text's lines take at the width, unsqueezed. */
    static int heightFor (const juce::String& text, const juce::Font& font, float width);

    /** The number of lines in a laid-out text. */
    static int countLines (const juce::GlyphArrangement& lines);
};
