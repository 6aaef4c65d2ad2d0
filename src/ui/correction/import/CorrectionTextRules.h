#pragma once

#include <juce_core/juce_core.h>

#include <string_view>
#include <vector>

namespace CorrectionImport
{
/** Strict number reader shared by every correction-file grammar: the whole trimmed token must
    be a decimal number ("." as decimal point, optional sign and exponent), finite and inside
    the range of a float. Units glued to the number, decimal commas and quoted numbers fail.
    On success the value is written and true returned; otherwise the value is left alone. */
bool parseFloatToken (const juce::String& token, float& value);

/** Trims the line; returns false when it should be skipped (empty, or a comment starting with
    '#' or '/'). */
bool prepareCorrectionLine (const juce::String& rawLine, juce::String& trimmedLine);

/** prepareCorrectionLine without copying the line when it needs no wide-space trimming: the
    view points into rawLine or into storage. */
bool prepareCorrectionLineView (const juce::String& rawLine, std::string_view& trimmedLine, juce::String& storage);

/** Cuts the line at every delimiter character; a double-quoted stretch is not cut and keeps its
    quotes. Empty and white-space-only tokens are removed, so runs of delimiters cut once. */
juce::StringArray splitCorrectionTokens (const juce::String& line, const char* delimiters);

/** parseFloatToken over UTF-8 text. */
bool parseFloatText (std::string_view token, float& value);

/** splitCorrectionTokens without making strings: the tokens are views into the UTF-8 line,
    which must outlive them. Replaces the content of tokens. */
void splitCorrectionTokenViews (std::string_view line, const char* delimiters, std::vector<std::string_view>& tokens);

/** Delimiters of frequency / level rows. */
inline constexpr const char* kRowDelimiters = ",\t ";

/** The largest level or preamp a correction file may hold, either sign. Nothing
    real comes near it; beyond it a curve only freezes the graph that has to show it. */
inline constexpr float kMaxCorrectionLevelDb = 200.0f;

/** True when every value lies within +-kMaxCorrectionLevelDb. */
bool levelsWithinLimit (const std::vector<float>& levelsDb);
} // namespace CorrectionImport
