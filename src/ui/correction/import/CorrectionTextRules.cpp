#include "ui/correction/import/CorrectionTextRules.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace CorrectionImport
{
bool parseFloatToken (const juce::String& token, float& value)
{
    const auto trimmed = token.trim();

    if (trimmed.isEmpty())
        return false;

    const char* begin = trimmed.toRawUTF8();
    const char* const end = begin + std::strlen (begin);

    // from_chars never depends on the C locale but refuses a leading '+', which files may use.
    if (*begin == '+')
    {
        ++begin;

        if (begin == end || *begin == '+' || *begin == '-')
            return false;
    }

    double parsed = 0.0;
    const auto [stop, error] = std::from_chars (begin, end, parsed, std::chars_format::general);

    if (error != std::errc())
        return false;

    auto rest = stop;

    while (rest != end && (*rest == ' ' || *rest == '\t'))
        ++rest;

    if (rest != end || ! std::isfinite (parsed))
        return false;

    // A double beyond the float range would turn into an infinite level or frequency.
    if (std::abs (parsed) > static_cast<double> (std::numeric_limits<float>::max()))
        return false;

    value = static_cast<float> (parsed);
    return true;
}

bool prepareCorrectionLine (const juce::String& rawLine, juce::String& trimmedLine)
{
    trimmedLine = rawLine.trim();

    if (trimmedLine.isEmpty())
        return false;

    const auto first = trimmedLine[0];
    return first != '#' && first != '/';
}

juce::StringArray splitCorrectionTokens (const juce::String& line, const char* delimiters)
{
    juce::StringArray tokens;
    tokens.addTokens (line, delimiters, "\"");
    tokens.removeEmptyStrings (true);
    return tokens;
}
} // namespace CorrectionImport
