#include "ui/foundation/UiTypeface.h"

namespace UiTypeface
{
namespace
{
juce::String outlineOf (juce::Typeface& typeface, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (text, glyphs, offsets);

    juce::Path outline;

    if (! glyphs.isEmpty())
        typeface.getOutlineForGlyph (glyphs.getFirst(), outline);

    return outline.toString();
}

// True when the family draws real glyphs for Latin, Cyrillic and Japanese samples. A missing
// glyph comes out as the font's "missing" box, the same shape as for an unassigned code point;
// JUCE 7 also fails on some CFF outlines, so the check is made on what JUCE itself loads.
bool drawsInterfaceScripts (const juce::String& family)
{
    auto typeface = juce::Font (family, 20.0f, juce::Font::plain).getTypefacePtr();

    if (typeface == nullptr || typeface->getName() != family)
        return false;

    const auto missing = outlineOf (*typeface, juce::String::charToString ((juce::juce_wchar) 0x10fffd));

    for (const juce::juce_wchar sample : { (juce::juce_wchar) 'A', (juce::juce_wchar) 'g', (juce::juce_wchar) 0x042f,
                                           (juce::juce_wchar) 0x0436, (juce::juce_wchar) 0x65e5, (juce::juce_wchar) 0x30d7 })
    {
        const auto outline = outlineOf (*typeface, juce::String::charToString (sample));

        if (outline.isEmpty() || outline == missing)
            return false;
    }

    return true;
}
} // namespace

juce::String preferredFamily()
{
    static const juce::String family = []
    {
        const auto installed = juce::Font::findAllTypefaceNames();

        // TrueType families first: JUCE 7 reads no .ttc collections and cannot read every CFF
        // outline of the Noto CJK fonts. VL PGothic (proportional Cyrillic) and IPAex Gothic also
        // have the non-breaking hyphen (U+2011) of the English tooltips; IPA P Gothic lacks it.
        for (auto* candidate : { "VL PGothic", "IPAexGothic", "IPAPGothic", "IPAGothic", "TakaoPGothic", "Noto Sans CJK JP",
                                 "Noto Sans JP", "Source Han Sans JP" })
            if (installed.contains (candidate) && drawsInterfaceScripts (candidate))
                return juce::String (candidate);

        return juce::String();
    }();

    return family;
}

void applyTo (juce::LookAndFeel& lookAndFeel)
{
    if (const auto family = preferredFamily(); family.isNotEmpty())
        lookAndFeel.setDefaultSansSerifTypefaceName (family);
}

void installAsDefault()
{
    static bool installed = false;

    if (installed || preferredFamily().isEmpty())
        return;

    installed = true;
    applyTo (juce::LookAndFeel::getDefaultLookAndFeel());
    juce::Typeface::clearTypefaceCache(); // fonts already resolved to the old default
}
} // namespace UiTypeface
