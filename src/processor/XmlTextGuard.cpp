#include "processor/XmlTextGuard.h"

namespace XmlTextGuard
{
namespace
{
bool isNameCharacter (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == ':' || c == '.' || c == '-';
}

/** Whether every '&' starts a whole reference ("&name;", "&#65;", "&#x41;"), as the program's
    writer writes them. The parser reads a character reference to its ';' even past the end of
    its text, and an unknown name runs to the next ';' and is parsed again as text of its own,
    whose end the same reference can then overrun ("<a>&<b>&#x;"). */
bool referencesAreComplete (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p != '&')
            continue;

        auto q = p + 1;
        int length = 0;

        if (*q == '#')
        {
            ++q;
            const bool hex = *q == 'x' || *q == 'X';
            if (hex)
                ++q;
            for (; hex ? juce::CharacterFunctions::getHexDigitValue (*q) >= 0 : juce::CharacterFunctions::isDigit (*q); ++q)
                ++length;
        }
        else if (juce::CharacterFunctions::isLetter (*q) || *q == '_' || *q == ':')
        {
            for (; isNameCharacter (*q); ++q)
                ++length;
        }

        if (length == 0 || *q != ';')
            return false;
    }

    return true;
}
} // namespace

bool isSafeToParse (const juce::String& text)
{
    // A byte sequence that is not UTF-8, above all one cut short at the end, makes JUCE's
    // character pointer step over the terminating zero.
    if (! juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()))
        return false;

    if (! referencesAreComplete (text))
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
