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
    if (withoutTrailingHexDigits.endsWith ("&#x") || withoutTrailingHexDigits.endsWith ("&#X"))
        return false;

    // A processing instruction inside an element followed by text ("<a><?p?>x</a>") sends the
    // parser round one loop for ever. The program's writer puts one only before the document
    // element (the XML declaration) and escapes every '<' after it.
    auto p = text.getCharPointer();
    for (;;)
    {
        const auto open = p.indexOf ((juce::juce_wchar) '<');
        if (open < 0)
            return true;
        p += open + 1;
        if (*p != '?' && *p != '!')
            return juce::CharacterFunctions::indexOf (p, juce::CharPointer_ASCII ("<?")) < 0;
    }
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
