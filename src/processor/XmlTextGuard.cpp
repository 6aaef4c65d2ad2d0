#include "processor/XmlTextGuard.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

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

// The parser's own rule for names of elements and attributes.
bool isIdentifierChar (juce::juce_wchar c)
{
    if (c >= 128 && c < 160)
        return false;
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

/** Moves p past the terminator; false when there is none (the parser stops there too). */
bool skipPast (juce::CharPointer_UTF8& p, const char* terminator)
{
    const auto found = p.indexOf (juce::CharPointer_ASCII (terminator));
    if (found < 0)
        return false;
    p += found + (int) std::strlen (terminator);
    return true;
}

bool startsWith (juce::CharPointer_UTF8 p, const char* prefix)
{
    return p.compareUpTo (juce::CharPointer_ASCII (prefix), (int) std::strlen (prefix)) == 0;
}

/** Skips blanks, comments and processing instructions, as the parser does between the parts
    of a tag; false at the end of the text or of an unterminated one. */
bool skipBlanksInTag (juce::CharPointer_UTF8& p)
{
    for (;;)
    {
        p = p.findEndOfWhitespace();
        if (p.isEmpty())
            return false;
        if (startsWith (p, "<!--"))
        {
            p += 4;
            if (! skipPast (p, "-->"))
                return false;
        }
        else if (startsWith (p, "<?"))
        {
            p += 2;
            if (! skipPast (p, "?>"))
                return false;
        }
        else
        {
            return true;
        }
    }
}

/** Reads a start tag's attributes as the parser reads them, from after its name. True when the
    tag ends with "/>" (it nests nothing); false for ">" and wherever the parser would give up on
    the tag: it then reads on from there as the element's content, and so does this scan, which
    can only count more open elements than the parser has, never fewer. */
bool tagClosesItself (juce::CharPointer_UTF8& p)
{
    for (;;)
    {
        if (! skipBlanksInTag (p))
            return false;

        if (startsWith (p, "/>"))
        {
            p += 2;
            return true;
        }

        if (*p == '>')
        {
            ++p;
            return false;
        }

        if (! isIdentifierChar (*p))
            return false;

        while (isIdentifierChar (*p))
            ++p;

        // The parser takes the next character whatever it is, and goes on after it.
        if (! skipBlanksInTag (p) || p.getAndAdvance() != '=')
            return false;

        if (! skipBlanksInTag (p) || (*p != '"' && *p != '\''))
            return false;

        // A value runs to its closing quote; references in it cannot hold a quote.
        const auto quote = p.getAndAdvance();
        while (! p.isEmpty() && *p != quote)
            ++p;
        if (p.isEmpty())
            return false;
        ++p;
    }
}

/** Whether elements nest at most maxNestingDepth deep, counted the way the parser descends. */
bool nestingIsWithinLimit (const juce::String& text)
{
    int depth = 0;
    auto p = text.getCharPointer();

    // Before the document element the parser skips blanks, comments and instructions (the XML
    // declaration among them), then a document type declaration to its matching '>'.
    if (! skipBlanksInTag (p))
        return true;

    if (startsWith (p, "<!DOCTYPE"))
    {
        p += 9;
        for (int open = 1; open > 0;)
        {
            if (p.isEmpty())
                return true;
            const auto c = p.getAndAdvance();
            open += c == '<' ? 1 : (c == '>' ? -1 : 0);
        }
    }

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        // Comments, instructions and CDATA sections are skipped whole, as the parser skips them.
        const std::pair<const char*, const char*> skipped[] = { { "<!--", "-->" }, { "<?", "?>" }, { "<![CDATA[", "]]>" } };
        const auto* section = std::find_if (std::begin (skipped), std::end (skipped), [&] (const auto& s) { return startsWith (p, s.first); });
        if (section != std::end (skipped))
        {
            p += (int) std::strlen (section->first);
            if (! skipPast (p, section->second))
                return true;
            continue;
        }

        // A closing tag runs to the next '>', whatever lies between.
        if (p[1] == '/')
        {
            const auto end = p.indexOf ((juce::juce_wchar) '>');
            if (end < 0)
                return true;
            p += end + 1;
            depth = juce::jmax (0, depth - 1);
            continue;
        }

        // The parser allows blanks, comments and instructions between '<' and the name.
        ++p;
        if (! isIdentifierChar (*p) && ! skipBlanksInTag (p))
            return true;
        if (! isIdentifierChar (*p))
            continue;

        if (++depth > maxNestingDepth)
            return false;

        while (isIdentifierChar (*p))
            ++p;

        if (tagClosesItself (p))
            --depth;
    }

    return true;
}
} // namespace

bool isWellFormedUtf8 (const char* data, size_t sizeInBytes) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (data);
    const auto* end = p + sizeInBytes;

    while (p < end)
    {
        const auto lead = *p++;
        if (lead < 0x80)
            continue;

        int extra = 0;
        unsigned lowest = 0, value = 0;
        if ((lead & 0xe0) == 0xc0) { extra = 1; lowest = 0x80; value = lead & 0x1fu; }
        else if ((lead & 0xf0) == 0xe0) { extra = 2; lowest = 0x800; value = lead & 0x0fu; }
        else if ((lead & 0xf8) == 0xf0) { extra = 3; lowest = 0x10000; value = lead & 0x07u; }
        else return false;

        if (end - p < extra)
            return false;

        for (int i = 0; i < extra; ++i, ++p)
        {
            if ((*p & 0xc0) != 0x80)
                return false;
            value = (value << 6) | (*p & 0x3fu);
        }

        if (value < lowest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            return false;
    }
    return true;
}

bool isSafeToParse (const juce::String& text)
{
    // A byte sequence that is not UTF-8, above all one cut short at the end, makes JUCE's
    // character pointer step over the terminating zero.
    const auto* raw = text.toRawUTF8();
    if (! isWellFormedUtf8 (raw, std::strlen (raw)))
        return false;

    if (! referencesAreComplete (text) || ! nestingIsWithinLimit (text))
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
