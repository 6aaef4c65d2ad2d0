/*
 * Holds the low-level text rules for correction files: trimming lines, skipping comments, cutting
 * tokens, reading numbers and limiting levels. A line is first prepared, then split, and its
 * tokens then go to the number reader. Pure ASCII text is handled byte by byte without building
 * strings, and the framework's string class steps in only where wide characters could matter. The
 * view-based functions own no text, so the strings behind the views must stay alive and unchanged
 * while the views are used.
 */
#include "ui/correction/import/CorrectionTextRules.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace CorrectionImport
{
namespace
{
    bool isAsciiWhitespace (char c)
    {
        // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. Bytes of
        // multi-byte characters fail this test whether char is signed or not.
        return c == ' ' || (c >= 9 && c <= 13);
    }

    bool isDelimiter (char c, const char* delimiters)
    {
        for (auto* d = delimiters; *d != 0; ++d)
            if (*d == c)
                return true;

        return false;
    }

    bool hasNonAscii (std::string_view text)
    {
        // In UTF-8 the bytes from 0x80 up occur only in multi-byte characters. The cast is needed
        // because a signed char would make them negative.
        for (const auto c : text)
            if (static_cast<unsigned char> (c) >= 0x80)
                return true;

        return false;
    }

    /** Empty, or white space only (in the framework's sense, so wide spaces count too). */
    bool isBlank (std::string_view text)
    {
        if (! hasNonAscii (text))
        {
            for (const auto c : text)
                if (! isAsciiWhitespace (c))
                    return false;

            return true;
        }

        return ! juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())).containsNonWhitespaceChars();
    }

    bool parseTrimmedAscii (std::string_view text, float& value)
    {
        while (! text.empty() && isAsciiWhitespace (text.front()))
            text.remove_prefix (1);

        while (! text.empty() && isAsciiWhitespace (text.back()))
            text.remove_suffix (1);

        if (text.empty())
            return false;

        // from_chars never depends on the C locale but refuses a leading '+', which files use.
        if (text.front() == '+')
        {
            text.remove_prefix (1);

            // from_chars accepts a minus sign itself, so without this check "+-3" would be read as
            // -3.
            if (text.empty() || text.front() == '+' || text.front() == '-')
                return false;
        }

        double parsed = 0.0;
        const auto end = text.data() + text.size();
        const auto [stop, error] = std::from_chars (text.data(), end, parsed, std::chars_format::general);

        // stop must reach the end, which refuses "3dB" and "1,5". The finite test is needed
        // because from_chars also accepts "inf" and "nan".
        if (error != std::errc() || stop != end || ! std::isfinite (parsed))
            return false;

        // A double beyond the float range would turn into an infinite level or frequency.
        if (std::abs (parsed) > static_cast<double> (std::numeric_limits<float>::max()))
            return false;

        value = static_cast<float> (parsed);
        return true;
    }
} // namespace

bool parseFloatText (std::string_view token, float& value)
{
    if (! hasNonAscii (token))
        return parseTrimmedAscii (token, value);

    // Only wide white space around the number can make such a token readable.
    const auto trimmed = juce::String::fromUTF8 (token.data(), static_cast<int> (token.size())).trim();

    // A wide character left after trimming sits inside the token, so it cannot be a plain number.
    if (hasNonAscii (trimmed.toRawUTF8()))
        return false;

    return parseTrimmedAscii (trimmed.toRawUTF8(), value);
}

bool parseFloatToken (const juce::String& token, float& value)
{
    const auto* text = token.toRawUTF8();
    return parseFloatText (std::string_view (text, std::strlen (text)), value);
}

bool prepareCorrectionLine (const juce::String& rawLine, juce::String& trimmedLine)
{
    trimmedLine = rawLine.trim();

    if (trimmedLine.isEmpty())
        return false;

    const auto first = trimmedLine[0];
    return first != '#' && first != '/';
}

bool prepareCorrectionLineView (const juce::String& rawLine, std::string_view& trimmedLine, juce::String& storage)
{
    const auto* text = rawLine.toRawUTF8();
    std::string_view view (text, std::strlen (text));

    while (! view.empty() && isAsciiWhitespace (view.front()))
        view.remove_prefix (1);

    while (! view.empty() && isAsciiWhitespace (view.back()))
        view.remove_suffix (1);

    // Wide white space at either end: trim the way the framework does.
    if (! view.empty() && (static_cast<unsigned char> (view.front()) >= 0x80 || static_cast<unsigned char> (view.back()) >= 0x80))
    {
        // The raw line is trimmed afresh, because ASCII and wide spaces may alternate at its ends.
        // The view then points into storage and lasts only until storage changes.
        storage = rawLine.trim();
        const auto* trimmed = storage.toRawUTF8();
        view = std::string_view (trimmed, std::strlen (trimmed));
    }

    trimmedLine = view;
    return ! view.empty() && view.front() != '#' && view.front() != '/';
}

void splitCorrectionTokenViews (std::string_view line, const char* delimiters, std::vector<std::string_view>& tokens)
{
    tokens.clear();

    // Delimiters and the quote are ASCII, so cutting the UTF-8 bytes cuts at the same places
    // as cutting the characters.
    size_t start = 0;
    bool quoted = false;

    // Runs one step past the last character so that the final token is stored without a delimiter
    // after it.
    for (size_t i = 0; i <= line.size(); ++i)
    {
        const bool atEnd = i == line.size();

        if (! atEnd)
        {
            const char c = line[i];

            if (c == '"')
            {
                // A quote that is never closed keeps the rest of the line in one token: 100,"a,b
                // gives 100 and "a,b.
                quoted = ! quoted;
                continue;
            }

            if (quoted || ! isDelimiter (c, delimiters))
                continue;
        }

        const auto token = line.substr (start, i - start);

        // With row delimiters "20, 3.5" has an empty piece between comma and space; dropping it
        // leaves 20 and 3.5. An empty column therefore keeps no place of its own.
        if (! isBlank (token))
            tokens.push_back (token);

        start = i + 1;
    }
}

juce::StringArray splitCorrectionTokens (const juce::String& line, const char* delimiters)
{
    const auto* text = line.toRawUTF8();
    std::vector<std::string_view> views;
    splitCorrectionTokenViews (std::string_view (text, std::strlen (text)), delimiters, views);

    juce::StringArray tokens;

    for (const auto& view : views)
        tokens.add (juce::String::fromUTF8 (view.data(), static_cast<int> (view.size())));

    return tokens;
}
bool levelsWithinLimit (const std::vector<float>& levelsDb)
{
    // Written so that NaN fails too.
    for (const auto level : levelsDb)
        if (! (std::abs (level) <= kMaxCorrectionLevelDb))
            return false;

    // An empty list passes, and so do levels of exactly 200 or -200 dB.
    return true;
}
} // namespace CorrectionImport
