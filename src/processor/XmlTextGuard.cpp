#include "processor/XmlTextGuard.h"

namespace XmlTextGuard
{
bool isSafeToParse (const juce::String& text)
{
    // A byte sequence that is not UTF-8, above all one cut short at the end, makes JUCE's
    // character pointer step over the terminating zero.
    if (! juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
        return false;

    const auto withoutTrailingHexDigits = text.trimCharactersAtEnd ("0123456789abcdefABCDEF");
    return ! (withoutTrailingHexDigits.endsWith ("&#x") || withoutTrailingHexDigits.endsWith ("&#X"));
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    if (! isSafeToParse (text))
        return nullptr;

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parse (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;

    return parse (file.loadFileAsString());
}
} // namespace XmlTextGuard
