#pragma once

#include <juce_core/juce_core.h>

namespace mendora::test
{
/** The import error's English text, spelt out so a changed message fails the tests that read it. */
inline const juce::String curveLoadFailedText =
    "Could not load a correction curve from this file. Use CSV frequency/dB data or supported AutoEQ/Equalizer APO filters.";
} // namespace mendora::test
