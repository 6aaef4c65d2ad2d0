#pragma once

#include <juce_core/juce_core.h>

/** Upper case for texts shown to the user. juce::String::toUpperCase maps characters through
    the C library in the process's current locale, which is "C" in a host or the standalone
    program on Linux: there it upper-cases ASCII only, and "gráficos" or "Индикаторы" keep
    their lower-case letters. This maps every letter by Unicode rules, whatever locale the
    process runs in, and never changes that locale (it belongs to the host). */
namespace DisplayCase
{
juce::String toUpper (const juce::String& text);
} // namespace DisplayCase
