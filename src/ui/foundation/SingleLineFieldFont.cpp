#include "ui/foundation/SingleLineFieldFont.h"

#include <cmath>

namespace SingleLineFieldFont
{
namespace
{
/** Another typeface's glyphs, advances and outlines, under a smaller ascent: the same letters
    at the same size, with the baseline higher in the line's box. */
class LowerDescentTypeface : public juce::Typeface
{
public:
    LowerDescentTypeface (juce::Typeface::Ptr glyphSource, float ascentToUse)
        : juce::Typeface (glyphSource->getName() + " with room below", glyphSource->getStyle()),
          source (std::move (glyphSource)),
          ascent (ascentToUse)
    {
    }

    float getAscent() const override { return ascent; }
    float getDescent() const override { return 1.0f - ascent; }
    float getHeightToPointsFactor() const override { return source->getHeightToPointsFactor(); }
    float getStringWidth (const juce::String& text) override { return source->getStringWidth (text); }

    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
    {
        source->getGlyphPositions (text, glyphs, xOffsets);
    }

    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override { return source->getOutlineForGlyph (glyphNumber, path); }

    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight) override
    {
        return source->getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
    }

private:
    juce::Typeface::Ptr source;
    float ascent;
};

// Letters and marks that reach below the baseline in the interface's languages:
// g j p q y , ; ( ) [ ] { } | and the Latin c, e, a, s, t with their marks below, the Cyrillic
// De, Tse, Shcha (capital and small), er and u, and two Japanese ideographs, in UTF-8.
const char* const descendingCharacters = "gjpqy,;()[]{}|\xc3\xa7\xc4\x99\xc4\x85\xc5\x9f\xc5\xa3\xd0\x94\xd0\xa6\xd0\xa9\xd0\xb4\xd1\x86\xd1\x89\xd1\x80\xd1\x83\xe6\x97\xa5\xe8\xaa\x9e";
} // namespace

float deepestDescent (juce::Typeface& typeface)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String (juce::CharPointer_UTF8 (descendingCharacters)), glyphs, offsets);

    float deepest = 0.0f;
    for (const auto glyph : glyphs)
    {
        juce::Path outline;
        if (typeface.getOutlineForGlyph (glyph, outline) && ! outline.isEmpty())
            deepest = juce::jmax (deepest, outline.getBounds().getBottom());
    }
    return deepest;
}

void applyTo (juce::TextEditor& editor, const juce::Font& font, int topIndent)
{
    auto fieldFont = font;
    const auto typeface = font.getTypefacePtr();
    const auto height = font.getHeight();
    const auto deepest = typeface != nullptr ? deepestDescent (*typeface) : 0.0f;

    // The editor puts the baseline at the ascent, rounded, and clips at the line's height: the
    // ascent is cut to a whole pixel that leaves the deepest tail inside.
    if (height > 0.0f && deepest > font.getDescent() / height)
    {
        const auto baseline = std::floor (height * (1.0f - deepest));
        fieldFont = juce::Font (new LowerDescentTypeface (typeface, juce::jmax (0.5f, baseline / height)))
                        .withHeight (height)
                        .withHorizontalScale (font.getHorizontalScale())
                        .withExtraKerningFactor (font.getExtraKerningFactor());
    }

    const auto lift = juce::roundToInt (font.getAscent()) - juce::roundToInt (fieldFont.getAscent());
    editor.setIndents (editor.getLeftIndent(), topIndent + juce::jmax (0, lift));
    editor.setFont (fieldFont);
    editor.applyFontToAllText (fieldFont, true);
}
} // namespace SingleLineFieldFont
