#pragma once

#include <juce_core/juce_core.h>

/** The program's one JSON reader, for every JSON text it takes in: files that anyone can edit
    or replace (the colour theme, the preset deletion manifest, the migration files), the locale
    tables and the version server's reply.

    The text is read by an iterative parser that keeps its state on the heap, so no input can
    overflow the calling thread's stack; nesting deeper than a limit is refused rather than
    built, so the value handed back is also safe to walk and to destroy recursively. A file far
    larger than anything the program writes is refused unread.

    What is read is standard JSON (double-quoted strings, standard escapes, and the "\a" that
    the framework's writer uses for the bell character) whose root is an object or an array;
    text after the root is ignored and empty text reads as a void value, as the framework's own
    parser does. Object keys must be non-empty and strings must not hold
    NUL characters, since the framework's values cannot keep either. */
namespace JsonTextGuard
{
/** Deeper nesting than any file of the program uses. */
inline constexpr int maxNestingDepth = 64;

/** Larger than any theme or manifest the program writes (a manifest of 100,000 deletions). */
inline constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

enum class Outcome
{
    parsed,  ///< the text was JSON; the value is its content
    invalid, ///< the text was read but is not JSON
    refused, ///< missing, unreadable, too large or nested deeper than the limit: not read
};

/** Parses the text into value (void when it is not parsed). */
Outcome parse (const juce::String& text, juce::var& value, int maxDepth = maxNestingDepth);

/** Reads and parses the file when it exists and is at most maxBytes long. */
Outcome parse (const juce::File& file, juce::var& value, juce::int64 maxBytes = maxFileBytes);
} // namespace JsonTextGuard
