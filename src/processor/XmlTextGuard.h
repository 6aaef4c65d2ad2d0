#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Parses XML that comes from outside the program (host state, preset and state files).

    JUCE's XML parser steps past the end of its text, and reads on through whatever memory
    follows, when the text is not valid UTF-8 (a multi-byte sequence cut at the end) or holds a
    reference without its closing ';' ("&#x4" at the end, or within an unknown entity name,
    which it parses again as text of its own). It also loops for ever on a processing
    instruction inside an element that text follows, and it descends once per nested element on
    the calling thread's stack, which a few hundred kilobytes of start tags overflow: nesting is
    counted the way the parser descends, and deeper text refused.
    None of these can be a document this program wrote, so such text is refused before the
    parser sees it; everything else is parsed exactly as juce::parseXML would. */
namespace XmlTextGuard
{
/** Deeper element nesting than any document of the program has (they nest a few levels). */
inline constexpr int maxNestingDepth = 256;

/** Strict UTF-8: no overlong forms, surrogates or values past U+10FFFF, no cut sequence.
    JUCE's own check lets overlong forms through, whose decoded length differs from their
    bytes, so JUCE's writers then cut what they write. */
bool isWellFormedUtf8 (const char* data, size_t sizeInBytes) noexcept;

/** False when the text is not valid UTF-8, holds an '&' that does not start a whole reference,
    holds a processing instruction after the start of its document element or nests elements
    deeper than maxNestingDepth. */
bool isSafeToParse (const juce::String& text);

/** The document element, or nullptr when the text is refused or is not XML. */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

/** The file's document element, or nullptr when it cannot be read, is refused or is not XML.
    External entities are not loaded. */
std::unique_ptr<juce::XmlElement> parse (const juce::File& file);
} // namespace XmlTextGuard
