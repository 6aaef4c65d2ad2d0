#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Parses XML that comes from outside the program (host state, preset and state files).

    JUCE's XML parser steps past the end of its text when the text ends inside a hexadecimal
    character reference ("&#x" and hex digits without the closing ';'), and reads on through
    whatever memory follows. Such text cannot be a whole document, so it is refused before the
    parser sees it; everything else is parsed exactly as juce::parseXML would. */
namespace XmlTextGuard
{
/** False when the text ends inside a hexadecimal character reference. */
bool isSafeToParse (const juce::String& text);

/** The document element, or nullptr when the text is refused or is not XML. */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

/** The file's document element, or nullptr when it cannot be read, is refused or is not XML.
    External entities are not loaded. */
std::unique_ptr<juce::XmlElement> parse (const juce::File& file);
} // namespace XmlTextGuard
