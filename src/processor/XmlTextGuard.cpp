#include "processor/XmlTextGuard.h"

namespace XmlTextGuard
{
bool isSafeToParse (const juce::String& text)
{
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
