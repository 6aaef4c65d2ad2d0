#pragma once

#include <juce_core/juce_core.h>

namespace LibraryPages
{
/** Identifier of the preset page of the library overlay (compared exactly). */
extern const juce::String presets;
} // namespace LibraryPages
