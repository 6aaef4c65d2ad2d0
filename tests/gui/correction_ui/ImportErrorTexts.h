#pragma once

#include <juce_core/juce_core.h>

namespace mendora::test::ui
{
// The import error exactly as the user reads it; written out here so a changed text fails the tests.
inline const juce::String loadFailedText =
    "Could not load a correction curve from this file. Use CSV frequency/dB data or supported AutoEQ/Equalizer APO filters.";
} // namespace mendora::test::ui
