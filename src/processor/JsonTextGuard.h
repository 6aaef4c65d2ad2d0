#pragma once

#include <juce_core/juce_core.h>

/** Parses JSON files that the program keeps but that anyone can edit or replace (the colour
    theme, the preset deletion manifest).

    JUCE's JSON parser descends once per nested array or object on the calling thread's stack,
    with no limit: a file of a few hundred kilobytes of '[' overflows it and takes the program
    (or the host) down. Such text is refused before the parser sees it, and so is a file far
    larger than anything the program writes. */
namespace JsonTextGuard
{
/** Deeper nesting than any file of the program uses, far below what overflows a stack. */
inline constexpr int maxNestingDepth = 64;

/** Larger than any theme or manifest the program writes (a manifest of 100,000 deletions). */
inline constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

/** False when arrays and objects nest deeper than maxDepth (brackets inside strings do not
    count). */
bool isSafeToParse (const juce::String& text, int maxDepth = maxNestingDepth);

enum class Outcome
{
    parsed,  ///< the text was JSON; the value is its content
    invalid, ///< the text was read but is not JSON (JUCE's own verdict)
    refused, ///< missing, unreadable, too large or too deeply nested: not parsed at all
};

/** Parses the text into value (void when it is not parsed). */
Outcome parse (const juce::String& text, juce::var& value, int maxDepth = maxNestingDepth);

/** Reads and parses the file when it exists and is at most maxBytes long. */
Outcome parse (const juce::File& file, juce::var& value, juce::int64 maxBytes = maxFileBytes);
} // namespace JsonTextGuard
