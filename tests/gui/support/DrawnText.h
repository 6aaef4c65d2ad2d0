#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <vector>

/** What a component tree really draws as text, read from the glyphs that reach the graphics
    context, and the faults a person sees in it: text cut by an edge, text shortened with dots,
    a word broken across two lines, texts drawn over each other. Works for every component
    (our own paint code and the framework's) without knowing how each lays out its text. */
namespace mendora::test::ui
{
struct DrawnGlyph
{
    juce::juce_wchar character = 0;       // 0 when the glyph maps to no known character
    juce::Rectangle<float> ink;           // the glyph's outline bounds, root coordinates
    juce::Rectangle<float> clip;          // the clip when it was drawn, root coordinates
    bool hiddenByScrolling = false;       // outside a viewport's visible area: scrolled away
    juce::Colour colour;                  // the fill it is drawn with (a gradient's middle colour)
};

/** Glyphs one component drew on one baseline, in drawing order. */
struct DrawnLine
{
    juce::String text;                    // blanks where the glyphs leave a space's gap
    juce::Component* painter = nullptr;
    juce::String where;                   // the painter and its parents, for messages
    juce::Font font;                      // as drawn, with any squeeze in its horizontal scale
    float fontHeight = 0.0f;
    float baseline = 0.0f;
    std::vector<DrawnGlyph> glyphs;

    juce::Rectangle<float> getInk() const;
};

/** Paints the tree as the screen shows it (each child clipped to its parent, alpha and cached
    images ignored) and returns the lines of text it drew. The picture goes to `image` when
    given, at the root's size. */
std::vector<DrawnLine> recordDrawnText (juce::Component& root, juce::Image* image = nullptr);

/** The same painting without any text: what lies under each line as the screen shows it. */
juce::Image renderWithoutText (juce::Component& root);

/** The words and texts the interface may show, so that faults can be told from content: a
    word broken in two is no longer a word, a shortened text no longer a known text. */
class KnownTexts
{
public:
    /** Every text of the seven locale tables and of the static text tables. */
    static const KnownTexts& ofInterface();

    void addText (const juce::String& text);

    bool isWord (const juce::String& token) const;
    bool hasTextEndingWith (const juce::String& token) const;

private:
    std::set<juce::String> words;       // upper-cased, without surrounding punctuation
    std::set<juce::String> lastTokens;  // upper-cased last token of each text, as written
};

/** Each fault found, one line of text each: "cut" (by an edge), "shortened" (with dots),
    "word broken" (across two lines), "squeezed unevenly" (one text's lines drawn at different
    widths), "overlapping" (two texts over each other). */
juce::StringArray findTextFaults (const std::vector<DrawnLine>& lines, const KnownTexts& known);

/** Each text drawn smaller than its neighbours, one line each: "shrunk" when the framework
    squeezed it to fit where a neighbour of the same font and size keeps the
    full size. Neighbours are lines painted by one component or by components that share a
    parent or a grandparent (the cards of a row, the labels of a panel). */
juce::StringArray findShrunkTexts (const std::vector<DrawnLine>& lines);
/** Each text drawn in a font lower than the floor, one line each: "too small". Dots that
    end a shortened text are left to findTextFaults. */
juce::StringArray findTextsSmallerThan (const std::vector<DrawnLine>& lines, float floorHeight);
} // namespace mendora::test::ui
